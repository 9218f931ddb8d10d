; SPDX-License-Identifier: MIT
; Operands whose bytes once came out wrong without a word from any tool:
; MASM's location counter '$' in every form, parentheses that group an
; expression rather than make an indirect operand, and branches at the two
; ends of their range. tests/chain/operands.s is the same program for 64tass.

vec	equ	1234h
p	equ	20h

	include	dbw.inc		; the dbw macro, for vokasm -m

rom	segment	byte public 'CODE'
	assume	cs:rom
	org	100h
vectors:
	dw	0
	dw	start
	dw	0
	dw	0

	org	8000h
; '$' stands for the address of the instruction's first byte.
start:	JMP	$
	BNE	$
	CMP	#start-$+10
	JSR	$+3
	LDX	#(start-$)*2+40
	BEQ	$+2
; Parentheses around an expression: absolute, as 64tass reads it.
	JMP	(vec)+2
	LDA	(p)+1,Y
	LDA	(p+1)*2,Y
	JMP	(vec+1)*2
; ... and around the whole operand: indirect.
	JMP	(vec)
	LDA	(p),Y
	LDA	(p,X)
; Branches of -128 and 127 bytes, to labels and to labels plus or minus one.
back:	NOP
	db	125 dup (0EAh)
	BNE	back
	BEQ	ahead
	db	127 dup (0EAh)
ahead:	BCC	after-1
	db	126 dup (0EAh)
	NOP
after:	BCS	before+1
before:	NOP
	db	124 dup (0EAh)
	BMI	before+1
; A ';' ends the mnemonic, as it ends the statement for the assembler.
	NOP;wait
glued:CLC;c
; A macro's argument in quotes makes one character.
	irpc	c,AB
	CMP	#'&c'
	endm
	RTS;

rom	ends
	end	vectors
