; SPDX-License-Identifier: MIT
; '$' after a label in a byte: JWasm takes it; UASM 2.55 refuses a number
; between a '$' and a label there ($-1-start), which the instruction's
; address, ($-1), puts in such an operand. tests/chain/location.s is the
; same program for 64tass.

rom	segment	byte public 'CODE'
	assume	cs:rom
	org	100h
vectors:
	dw	0
	dw	start
	dw	0
	dw	0

	org	8000h
start:	NOP
	LDA	#$-start
	LDX	#($-start)*2
	RTS

rom	ends
	end	vectors
