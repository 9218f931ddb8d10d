; SPDX-License-Identifier: MIT
; The 6502 program of radix.asm in 64tass syntax: the independent reference.
        * = $8000
start   bne ahead
        .fill 127, $ea
ahead
back    .fill 126, $ea
        bne back
        lda #$10
        rts

        .fill $fffa - *, 0
        .word 0, start, 0
