; SPDX-License-Identifier: MIT
; The 6502 program of location.asm in 64tass syntax, where '*' is the
; address of the instruction's first byte: the independent reference.
        * = $8000
start   nop
        lda #* - start
        ldx #(* - start) * 2
        rts

        .fill $fffa - *, 0
        .word 0, start, 0
