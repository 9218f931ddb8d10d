; SPDX-License-Identifier: MIT
; A source in radix 16: the converter's own numbers (opcodes, the checked
; branch's limits) keep their meaning, and branches at both ends of their
; range assemble. tests/chain/radix.s is the same program for 64tass.
	.radix	16

rom	segment	byte public 'CODE'
	assume	cs:rom
	org	100
	dw	0, start, 0, 0

	org	8000
start:	BNE	ahead
	db	7F dup (0EA)
ahead:
back:	db	7E dup (0EA)
	BNE	back
	LDA	#10
	RTS

rom	ends
	end
