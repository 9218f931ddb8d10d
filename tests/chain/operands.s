; SPDX-License-Identifier: MIT
; The 6502 program of operands.asm in 64tass syntax, where '*' is the
; address of the instruction's first byte: the independent reference.
vec     = $1234
p       = $20

        * = $8000
start   jmp *
        bne *
        cmp #start - * + 10
        jsr * + 3
        ldx #(start - *) * 2 + 40
        beq * + 2
        jmp @w (vec) + 2
        lda @w (p) + 1,y
        lda @w (p + 1) * 2,y
        jmp @w (vec + 1) * 2
        jmp (vec)
        lda (p),y
        lda (p,x)
back    nop
        .fill 125, $ea
        bne back
        beq ahead
        .fill 127, $ea
ahead   bcc after - 1
        .fill 126, $ea
        nop
after   bcs before + 1
before  nop
        .fill 124, $ea
        bmi before + 1
        nop
glued   clc
        cmp #'A'
        cmp #'B'
        rts

        .fill $fffa - *, 0
        .word 0, start, 0
