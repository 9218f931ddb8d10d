; SPDX-License-Identifier: MIT
; modes.asm - every addressing mode of the 6502 as vokasm reads it, with a
; data table, a macro of 6502 instructions and a header word.
;
; The program copies a message through a pointer in the zero page to a
; screen at 0400h, counting with a 16-bit counter, and jumps through a
; vector table to one of two handlers.

	include	dbw.inc		; the dbw macro, needed only for vokasm -m

; Zero page: plain numbers, so that "offset" gives the absolute value.
source	equ	20h		; a 16-bit pointer (20h, 21h)
total	equ	22h		; a 16-bit counter (22h, 23h)
slot	equ	24h
screen	equ	0400h
vectors_at equ	0300h		; a copy of the handler table, in RAM

; A macro of 6502 instructions: vokasm converts its lines like any others,
; and the assembler expands them with the argument in place.
inc16	macro	cell
	local	done
	INC	$cell
	BNE	done
	INC	$cell+1
done:
	endm

rom	segment	byte public 'CODE'
	assume	cs:rom

	org	100h
vectors:
	dw	nmi			; NMI
	dw	reset			; RESET
	dw	nmi			; IRQ
	dw	1234h			; header word: read by com2vok as it stands

	org	8000h
reset:	SEI
	CLD
	LDX	#0FFh			; immediate
	TXS				; implied
	LDA	message_at		; absolute: the pointer, from a word table
	STA	$source			; zero page
	LDA	message_at+1		; an expression as the operand
	STA	$source+1
	LDA	#0
	STA	$total
	STA	$total+1
	LDY	#0
copy:	LDA	(source),Y; (indirect),Y
	BEQ	copied			; relative
	STA	screen,Y; absolute,Y
	inc16	total			; the macro
	INY
	BNE	copy
copied:	LDX	#3
table:	LDA	handlers,X; absolute,X
	STA	vectors_at,X
	DEX
	BPL	table
	LDX	#0
	LDA	(source,X); (indirect,X)
	LDX	$slot			; zero page
	LDA	$source,X; zero page,X
	LDX	$source,Y; zero page,Y
	STX	$slot,Y
	ASL				; accumulator
	ROR	$slot
	LSR	screen			; absolute
	BIT	$slot
	ADC	squares,Y
	CMP	#'A'			; a character constant
	JSR	pick
	JMP	(vectors_at)		; indirect

pick:	AND	#1
	BNE	second
	RTS
second:	JMP	first

first:
nmi:	RTI

message_at dw	message
message	db	'HELLO', 0		; a data table
squares	db	0, 1, 4, 9, 16, 25
handlers dw	first, second

rom	ends
	end	vectors
