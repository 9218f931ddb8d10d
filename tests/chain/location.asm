; SPDX-License-Identifier: MIT
; The instruction's own address, '$', in bytes and words, under MASM's
; operators, after a label and across a page; and the low and high bytes of
; addresses, the 6502 way (#<, #>), where MASM's HIGH of an address plus a
; number goes wrong. tests/chain/location.s is the same program for 64tass.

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
start:	NOP
	LDA	#$-start
	LDX	#($-start)*2
	LDA	#high $
	LDA	#low $
	LDY	#start-$+10
	JMP	there
	org	80FEh
there:	LDA	#>$
	LDA	#>$+1
	LDA	#<$+1
	LDX	#>table
	LDY	#>table+2
	LDA	#<table+2
	JSR	$+3
	BNE	$+2
	RTS
	org	81FEh
table:	db	1, 2, 3, 4

rom	ends
	end	vectors
