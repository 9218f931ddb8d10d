; SPDX-License-Identifier: MIT
; The 6502 program of bytes.asm in 64tass syntax: the independent reference.
screen  = $c0de
border  = $d020
        * = $8000
start   lda #<screen
        ldx #>screen
        lda #>screen + 1
        ldy #<(screen + 1)
        lda #<border
        ldx #>border
        lda #<(border + $100)
        ldx #>(border - 1)
        lda #<(table_end - table)
        ldx #>(table_end - table)
        ldy #(>$1234) + 1
        rts
table   .fill 300, 0
table_end

        .fill $fffa - *, 0
        .word start, start, start
