; SPDX-License-Identifier: MIT
; twofiles_sound.asm - the second source of the two-file program: a beep on
; a speaker port, using pause from twofiles_main.asm. Its code follows that
; of twofiles_main.asm in the segment "rom"; it sets no origin of its own.

	include	dbw.inc		; the dbw macro, needed only for vokasm -m

	public	beep		; used by twofiles_main.asm
	extrn	pause:near	; defined in twofiles_main.asm

speaker	equ	0C030h		; toggled for each half-wave
tone	equ	30h		; zero page: the count of half-waves

rom	segment	byte public 'CODE'
	assume	cs:rom

beep:	LDA	#100
	STA	$tone
click:	BIT	speaker
	LDX	#2
	JSR	pause
	DEC	$tone
	BNE	click
	RTS

rom	ends
	end
