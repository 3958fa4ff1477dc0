# The store's 4096-byte area when it is full: saved and loaded back, it is
# full to the byte again.

### a full area saves and loads back to the byte
# 146 bytes of built-ins, P, 24 texts of 156 characters built from it, Z and
# the numeric Y fill the area exactly. The saved file writes the long texts
# in pieces (a line holds 158 characters); loading it redefines everything
# and fills the area again: W does not fit before Y is deleted, and then it
# does.
$ /L:fill.cal W=1 /W /L:#qirosav.cal W=1 Y= W=1 '"{$AB}\n"' 'AnyLog(8,2)'
file fill.cal
| P="ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp|"
| A="{$P}{$P}"
| B="{$P}{$P}"
| C="{$P}{$P}"
| D="{$P}{$P}"
| E="{$P}{$P}"
| F="{$P}{$P}"
| G="{$P}{$P}"
| H="{$P}{$P}"
| I="{$P}{$P}"
| J="{$P}{$P}"
| K="{$P}{$P}"
| L="{$P}{$P}"
| M="{$P}{$P}"
| N="{$P}{$P}"
| O="{$P}{$P}"
| Q="{$P}{$P}"
| R="{$P}{$P}"
| S="{$P}{$P}"
| T="{$P}{$P}"
| U="{$P}{$P}"
| V="{$P}{$P}"
| X="{$P}{$P}"
| AA="{$P}{$P}"
| AB="{$P}{$P}"
| Z="zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzEND"
| Y=1
>     Y=1
> ?Var string buffer overflow.
>   Written: #qirosav.cal      CalEPrefix=0
>     CalESuffix=0
>     CalOPrefix=0
>     CalOSuffix=0
>     Y=1
> ?Var string buffer overflow.
> Deleted: Y
>     W=1ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp|ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp|
>     3
status 1
