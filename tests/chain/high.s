; SPDX-License-Identifier: MIT
; The 6502 program of high.asm in 64tass syntax: the independent reference.
        * = $8000
        .fill $80fe - *, 0
start   nop
lab     lda #>(lab + 1)
        ldx #>(lab - $ff)
        ldy #>(lab + 2)
        lda #>(lab + 1)
        cmp #(>lab) + 1
        rts

        .fill $fffa - *, 0
        .word start, start, start
