; SPDX-License-Identifier: MIT
; The CMOS branches at both ends of their range: BRA counted from the end of
; its two bytes, BBR and BBS from the end of their three.
flags	equ	20h

rom	segment	byte public 'CODE'
	assume	cs:rom
	org	100h
	dw	0,start,0,0
	org	8000h
start:	BRA	ahead127
	db	127 dup (0EAh)
ahead127:
	BBR0	$flags,ahead127b
	db	127 dup (0EAh)
ahead127b:
back128:
	db	126 dup (0EAh)
	BRA	back128
back128b:
	db	125 dup (0EAh)
	BBS7	$flags,back128b
	BBR3	$flags,$
	BRA	$+2
rom	ends
	end
