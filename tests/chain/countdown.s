; SPDX-License-Identifier: MIT
; The 6502 program of examples/countdown.asm in 64tass syntax: the
; independent reference for the bytes that the whole chain must give.
counter = $10
port    = $2000

        * = $8000
reset   sei
        cld
        ldx #$ff
        txs
again   lda #10
        sta counter
count   lda counter
        sta port
        jsr delay
        dec counter
        bne count
        jmp again

delay   ldy #0
spin    dey
        bne spin
        rts

nmi_handler
irq_handler
        rti

        .fill $fffa - *, 0
        .word nmi_handler, reset, irq_handler
