; SPDX-License-Identifier: MIT
; MASM's HIGH of an address plus or minus a number, as a whole immediate
; operand, across a page: JWasm and UASM compute HIGH (label+1) wrongly in
; place, and right as #>(label+1), which vokasm writes for it.
; tests/chain/high.s is the same program for 64tass.

rom	segment	byte public 'CODE'
	assume	cs:rom
	org	100h
vectors:
	dw	start
	dw	start
	dw	start
	dw	0

	org	80FEh
start:	NOP
lab:	LDA	#HIGH (lab+1)
	LDX	#HIGH (lab-0FFh)
	LDY	#high(lab+2)	; no blank after HIGH
	LDA	#High  ( lab + 1 )
	CMP	#HIGH (lab)+1	; (HIGH lab)+1: no sum inside
	RTS

rom	ends
	end	vectors
