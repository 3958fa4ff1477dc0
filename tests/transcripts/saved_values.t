# What /W and /V write loads back as the same value. Where the writer's text
# in the output base would read back as another number, or not at all, the
# value is written with its base prefix or as the shortest decimal text that
# reads back; infinities and NaN as expressions that give them.

### a hexadecimal text that reads back is kept; one whose digits were rounded is written in decimal
$ Y=2147483647.5 X=2^40 Z=2^40+1 /O:16 /W:a.cal /O:10 X= Y= Z= /L:a.cal 'X-2^40' 'Y-2147483647.5' 'Z-2^40-1' /O:16 /V
>     Y=2.1474836475e+9    X=1.099511627776e+12    Z=1.099511627777e+12  Written: a.cal  Deleted: X
> Deleted: Y
> Deleted: Z
>     CalEPrefix=0
>     CalESuffix=0
>     CalOPrefix=0
>     CalOSuffix=0
>     Y=2.1474836475e+9
>     X=1.099511627776e+12
>     Z=1.099511627777e+12
>     0    0    0
> ;Pi=#3.243F6A9
> CalEPrefix=#0
> CalESuffix=#0
> CalOPrefix=#0
> CalOSuffix=#0
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;#0
> CalExit='/S:Q'\t;#0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> Y=0b10+2147483647.5
> X=#10000000000
> Z=0b10+1099511627777
status 0

### a value beyond the sexagesimal form is saved in decimal, without an error
$ X=3e9 /O:60 /W:b.cal /O:10 X= /L:b.cal X-3e9 /O:60 /V
>     X=3e+9  Written: b.cal  Deleted: X
>     CalEPrefix=0
>     CalESuffix=0
>     CalOPrefix=0
>     CalOSuffix=0
>     X=3e+9
>     0
> ;Pi=:+3:8:29.73355292
> CalEPrefix=:+0:0:0
> CalESuffix=:+0:0:0
> CalOPrefix=:+0:0:0
> CalOSuffix=:+0:0:0
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;:+0:0:0
> CalExit='/S:Q'\t;:+0:0:0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> X=0b10+3e+09
status 0

### an overflow leaves the largest double, which is saved and loaded
$ 'X=1e308*10' Y=X-X 'Z=-X' /W:c.cal X= Y= Z= /L:c.cal X Y Z
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
>     Y=0    Z=-1.797693134862e+308  Written: c.cal  Deleted: X
> Deleted: Y
> Deleted: Z
>     CalEPrefix=0
>     CalESuffix=0
>     CalOPrefix=0
>     CalOSuffix=0
>     X=1.797693134862e+308
>     Y=0
>     Z=-1.797693134862e+308
>     1.797693134862e+308    0    -1.797693134862e+308
status 1

### digits the writer leaves out are saved in full
$ B=1/3 C=4e-13 D=-C E=-0 /W:d.cal B= C= D= E= /L:d.cal 'B*3-1' 'C*1e13-4' 'D*1e13+4' /V
>     B=0.333333333333    C=4e-13    D=-4e-13    E=0  Written: d.cal  Deleted: B
> Deleted: C
> Deleted: D
> Deleted: E
>     CalEPrefix=0
>     CalESuffix=0
>     CalOPrefix=0
>     CalOSuffix=0
>     B=0.333333333333
>     C=4e-13
>     D=-4e-13
>     E=0
>     0    0    0
> ;Pi=3.14159265359
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> B=0.3333333333333333
> C=4e-13
> D=-4e-13
> E=-0
status 0

### a text that reads back in the output base keeps its prefix; others are written with it
$ X=5 Y=-255 Z=1.5 W=0.1 /O:2 /V /O:8 /V /O:60 /B /V
>     X=5    Y=-255    Z=1.5    W=0.1
> ;Pi=11.001001000011111101101010100010001000010110100011
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
> X=0b02+101
> Y=0b02-11111111
> Z=0b02+1.1
> W=0b02+0.0001100110011001100110011001100110011001100110011001101
> ;Pi=`3.1103755242102643
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;`0
> CalExit='/S:Q'\t;`0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=`0
> CalESuffix=`0
> CalOPrefix=`0
> CalOSuffix=`0
> X=`5
> Y=-`377
> Z=`1.4
> W=0b10+0.1
> ;Pi=0b60+3:8:29.73355292
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0b60+0:0:0
> CalExit='/S:Q'\t;0b60+0:0:0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=0b60+0:0:0
> CalESuffix=0b60+0:0:0
> CalOPrefix=0b60+0:0:0
> CalOSuffix=0b60+0:0:0
> X=0b60+5:0:0
> Y=0b60-255:0:0
> Z=0b60+1:30:0
> W=0b60+0:6:0
status 0

### a macro too long for one line is written in pieces that build it again
$ /L:m.cal /W:e.cal M= /L:e.cal M /V
file m.cal
| M="'1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1"
| M="{$M}+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1'"
>   Written: e.cal  Deleted: M
>     CalEPrefix=0
>     CalESuffix=0
>     CalOPrefix=0
>     CalOSuffix=0
>     79
> ;Pi=3.14159265359
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> M="'1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+"
> M="{$M}1+1+1'"
status 0

### a string variable that holds a number is saved with a second line that gives it back
# The numeric assignment after the text keeps the text; so do those after
# the pieces of a long text and after a built-in text.
$ 'S="abc"' S=5 CalPrompt=2 'P="ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp|"' 'L="{$P}{$P}"' L=-1/3 P= /O:16 'T="t"' T=0.1 /V
>     S=5    CalPrompt=2    L=-0.333333333333Deleted: P
>     T=#0.199999A
> ;Pi=#3.243F6A9
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;#0
> CalExit='/S:Q'\t;#0
> CalPrompt="Qiro>"
> CalPrompt=#2
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=#0
> CalESuffix=#0
> CalOPrefix=#0
> CalOSuffix=#0
> S="abc"
> S=#5
> L="ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp|ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"
> L="{$L}pp|"
> L=0b10-0.3333333333333333
> T="t"
> T=0b10+0.1
status 0

### a fresh run loads both the text and the number of a string variable
$ /S:Q /L:s.cal /S:E /V
file s.cal
| ;Pi=#3.243F6A9
| AnyLog(@1,@2)='log(@1)/log(@2)'\t;#0
| CalExit='/S:Q'\t;#0
| CalPrompt="Qiro>"
| CalPrompt=#2
| CalVer="QIRO V4.0 beta  Buffer=4kb  "
| CalEPrefix=#0
| CalESuffix=#0
| CalOPrefix=#0
| CalOSuffix=#0
| S="abc"
| S=#5
| L="ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp|ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"
| L="{$L}pp|"
| L=0b10-0.3333333333333333
| T="t"
| T=0b10+0.1
> ;Pi=3.14159265359
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalPrompt=2
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> S="abc"
> S=5
> L="ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp|ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp"
> L="{$L}pp|"
> L=-0.3333333333333333
> T="t"
> T=0.1
status 0
