; SPDX-License-Identifier: MIT
; The 6502 program of examples/blink_w65c02.asm in 64tass syntax, for its
; W65C02S processor (--mw65c02): the independent reference for the bytes
; that the whole chain must give.
via_orb     = $6000
via_ddrb    = $6002
led         = $01
state       = $10
blinks      = $11
delay_outer = $12
delay_inner = $13

        * = $8000
reset   sei
        cld
        ldx #$ff
        txs
        lda #led
        sta via_ddrb
        stz via_orb
        stz state
        stz blinks

toggle  bbs 0,state,turn_off
        smb 0,state
        lda #led
        tsb via_orb
        lda blinks
        inc a
        sta blinks
        bra pause
turn_off
        rmb 0,state
        lda #led
        trb via_orb
pause   jsr delay
        bra toggle

delay   phx
        ldx #0
        stz delay_outer
outer   stz delay_inner
inner   dec delay_inner
        bne inner
        dex
        bne outer
        plx
        rts

nmi_handler
irq_handler
        rti

        .fill $fffa - *, 0
        .word nmi_handler, reset, irq_handler
