; SPDX-License-Identifier: MIT
; The 6502 program of comments.asm in 64tass syntax: the independent reference.
        * = $8000
start   nop
        nop
        clc
        sec
        cli
        cld
        nop
        rts

        .fill $fffa - *, 0
        .word start, start, start
