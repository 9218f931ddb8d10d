; SPDX-License-Identifier: MIT
; The 6502 program of examples/twofiles_main.asm and twofiles_sound.asm in
; 64tass syntax, one after the other as the linker joins them: the
; independent reference for the bytes that the whole chain must give.
speaker = $c030
tone    = $30

        * = $8000
; twofiles_main.asm
reset   sei
        cld
        ldx #$ff
        txs
forever    jsr beep
        jmp forever

pause   ldy #0
spin    dey
        bne spin
        dex
        bne pause
        rts

; twofiles_sound.asm
beep    lda #100
        sta tone
click   bit speaker
        ldx #2
        jsr pause
        dec tone
        bne click
        rts

        .fill $fffa - *, 0
        .word reset, reset, reset
