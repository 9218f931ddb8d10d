; SPDX-License-Identifier: MIT
; tests/chain/cmos_branches.asm in 64tass syntax (--mw65c02).
flags = $20

        * = $8000
start   bra ahead127
        .fill 127, $ea
ahead127
        bbr 0,flags,ahead127b
        .fill 127, $ea
ahead127b
back128
        .fill 126, $ea
        bra back128
back128b
        .fill 125, $ea
        bbs 7,flags,back128b
        bbr 3,flags,*
        bra *+2

        .fill $fffa - *, 0
        .word 0, start, 0
