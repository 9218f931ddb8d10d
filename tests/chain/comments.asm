; SPDX-License-Identifier: MIT
; Comment blocks (MASM's COMMENT) that hold 6502 statements: every line of a
; block, its last one too, stays the assembler's comment. The first block
; ends at the delimiter in a statement's own comment, the second holds a
; branch, whose form would write the block's delimiter, the third ends on
; its own line, the fourth is opened in the first column, the fifth stands
; in a macro's body, which its ENDM ends. tests/chain/comments.s is the same
; program for 64tass.

rom	segment	byte public 'CODE'
	assume	cs:rom
	org	100h
vectors:
	dw	start
	dw	start
	dw	start
	dw	0

	org	8000h
start:	NOP
	COMMENT	*
	LDA	#1		; the * ends the block here
	NOP
; *
	CLC
	comment	$
here:	BNE	here
	LDA	#>here
	NOP
; $
	SEC
	COMMENT	~ all on one line ~
	CLI
; In the first column COMMENT opens a block too, the first letter of the
; word after it its delimiter, which the next line holds.
COMMENT	NOP
; N
	CLD
; In a macro's body the assemblers read a block only as they expand the
; body, whose ENDM they find in it all the same.
twice	macro
	COMMENT	*
	endm
	NOP
; *
	RTS

rom	ends
	end	vectors
