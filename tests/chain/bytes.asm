; SPDX-License-Identifier: MIT
; The low and high bytes of constants, the 6502 way (#<, #>) and MASM's
; (LOW, HIGH), in a program that the linker places: equates, forward and
; back, and the distance between two labels, which are constants wherever
; the linker puts them. tests/chain/bytes.s is the same program for 64tass.

screen	equ	0C0DEh

rom	segment	byte public 'CODE'
	assume	cs:rom
	org	100h
vectors:
	dw	start
	dw	start
	dw	start
	dw	0

	org	8000h
start:	LDA	#<screen
	LDX	#>screen
	LDA	#>screen+1
	LDY	#<(screen+1)
	LDA	#LOW border
	LDX	#HIGH border
	LDA	#low (border+100h)
	LDX	#high (border-1)
	LDA	#<(table_end-table)
	LDX	#>(table_end-table)
	LDY	#HIGH 1234h + 1
	RTS
table:	db	300 dup (0)
table_end:
border	equ	0D020h

rom	ends
	end	vectors
