; SPDX-License-Identifier: MIT
; The 6502 program of examples/modes.asm in 64tass syntax: the independent
; reference for the bytes that the whole chain must give.
source     = $20
total      = $22
slot       = $24
screen     = $0400
vectors_at = $0300

inc16   .macro cell
        inc \cell
        bne done
        inc \cell+1
done
        .endm

        * = $8000
reset   sei
        cld
        ldx #$ff
        txs
        lda message_at
        sta source
        lda message_at+1
        sta source+1
        lda #0
        sta total
        sta total+1
        ldy #0
copy    lda (source),y
        beq copied
        sta screen,y
        #inc16 total
        iny
        bne copy
copied  ldx #3
table   lda handlers,x
        sta vectors_at,x
        dex
        bpl table
        ldx #0
        lda (source,x)
        ldx slot
        lda source,x
        ldx source,y
        stx slot,y
        asl a
        ror slot
        lsr screen
        bit slot
        adc squares,y
        cmp #'A'
        jsr pick
        jmp (vectors_at)

pick    and #1
        bne second
        rts
second  jmp first

first
nmi     rti

message_at .word message
message .text "HELLO", 0
squares .byte 0, 1, 4, 9, 16, 25
handlers .word first, second

        .fill $fffa - *, 0
        .word nmi, reset, nmi
