; SPDX-License-Identifier: MIT
; countdown.asm - a small, complete 6502 program for the vokasm tool chain.
;
; The program counts a zero-page cell down from 10 and writes each value to
; an output port at 2000h, then waits a little and starts again. NMI and IRQ
; return at once.
;
; MASM directives, labels and expressions are written as usual; the 6502
; instructions stand in the second word of a line (never in the first column,
; which holds labels) and vokasm turns each of them into db/dw directives.
; '$' in front of an operand selects zero-page addressing, '#' immediate.

	include	dbw.inc		; the dbw macro, needed only for vokasm -m

; Zero-page cells and ports are plain numbers (equ): "offset counter" must
; be an absolute value for the assembler.
counter	equ	10h		; the value being counted down
port	equ	2000h		; the output port

rom	segment	byte public 'CODE'
	assume	cs:rom

; The COM file starts at offset 100h: the three vectors, then the header word.
	org	100h
vectors:
	dw	nmi_handler		; NMI   (FFFAh)
	dw	reset			; RESET (FFFCh)
	dw	irq_handler		; IRQ   (FFFEh)
	dw	0			; header word

; The program itself lives at the 6502 addresses 8000h-FFFFh.
	org	8000h

reset:	SEI				; no interrupts while we set up
	CLD
	LDX	#0FFh
	TXS				; stack at 01FFh
again:	LDA	#10
	STA	$counter
count:	LDA	$counter
	STA	port
	JSR	delay
	DEC	$counter
	BNE	count
	JMP	again

delay:	LDY	#0
spin:	DEY
	BNE	spin
	RTS

nmi_handler:
irq_handler:
	RTI

rom	ends
	end	vectors			; the COM file's entry: offset 100h
