; SPDX-License-Identifier: MIT
; The 6502 program of location.asm in 64tass syntax, where '*' is the
; address of the instruction's first byte: the independent reference.
        * = $8000
start   nop
        lda #* - start
        ldx #(* - start) * 2
        lda #>*
        lda #<*
        ldy #start - * + 10
        jmp there
        .fill $80fe - *, 0
there   lda #>*
        lda #>* + 1
        lda #<* + 1
        ldx #>table
        ldy #>table + 2
        lda #<table + 2
        jsr * + 3
        bne * + 2
        rts
        .fill $81fe - *, 0
table   .byte 1, 2, 3, 4

        .fill $fffa - *, 0
        .word 0, start, 0
