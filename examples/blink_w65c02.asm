; SPDX-License-Identifier: MIT
; blink_w65c02.asm - an LED that blinks, for a single-board computer with a
; W65C02S, its 32 KB ROM at 8000h-FFFFh and a 6522 VIA at 6000h.
;
; The LED hangs on port B, bit 0, of the VIA. The program makes that bit an
; output, then turns the LED on and off for ever, with a delay between, and
; counts the blinks in a zero-page cell. It uses the CMOS instructions (STZ,
; BRA, TSB, TRB, PHX, PLX, INC A) and the bit instructions of the 65C02
; (SMB, RMB, BBS): convert it with -cw65c02 (or -c65c02), as
;   sh build_chain.sh blink_w65c02.vok blink_w65c02.asm
; with VOKASM_OPTIONS=-cw65c02.

	include	dbw.inc		; the dbw macro, needed only for vokasm -m

; The VIA's registers and the zero-page cells, as plain numbers (equ).
via_orb	equ	6000h		; output register B
via_ddrb	equ	6002h		; data direction register B
led	equ	01h		; port B, bit 0
state	equ	10h		; bit 0 set while the LED is on
blinks	equ	11h		; how many times it went on
delay_outer	equ	12h		; the delay's counters
delay_inner	equ	13h

rom	segment	byte public 'CODE'
	assume	cs:rom

; The COM file starts at offset 100h: the three vectors, then the header word.
	org	100h
vectors:
	dw	nmi_handler		; NMI   (FFFAh)
	dw	reset			; RESET (FFFCh)
	dw	irq_handler		; IRQ   (FFFEh)
	dw	0			; header word

; The program at the 6502 addresses 8000h-FFFFh.
	org	8000h

reset:	SEI
	CLD
	LDX	#0FFh
	TXS
	LDA	#led
	STA	via_ddrb		; bit 0 of port B an output
	STZ	via_orb			; the LED off
	STZ	$state
	STZ	$blinks

toggle:	BBS0	$state,turn_off		; on: turn it off
	SMB0	$state
	LDA	#led
	TSB	via_orb			; the LED on
	LDA	$blinks
	INC
	STA	$blinks
	BRA	pause
turn_off:
	RMB0	$state
	LDA	#led
	TRB	via_orb			; the LED off
pause:	JSR	delay
	BRA	toggle

; About 65,000 turns of the inner loop.
delay:	PHX
	LDX	#0
	STZ	$delay_outer
outer:	STZ	$delay_inner
inner:	DEC	$delay_inner
	BNE	inner
	DEX
	BNE	outer
	PLX
	RTS

nmi_handler:
irq_handler:
	RTI

rom	ends
	end	vectors			; the COM file's entry: offset 100h
