# Statements whose text cannot be read: the report, and what such a
# statement leaves alone. A computation that fails is not one of them: it
# keeps its substitute value.

### a comma belongs to a function's arguments, one argument to a one-argument function
# A comma behind a call's ")" is its caller's: LCM's ends LCM(4,6) and
# starts GCD's second argument.
$ 'SQRT(4,5)' 'GCD(1,2,3)' 'X=ATAN(1,1)' 'LCM(4,6,)' X 'GCD(4,6)' 'GCD(LCM(4,6),9)' 'AnyLog(8,2)' "M(@1,@2)='@1-@2'" 'M(5,3)' 'SQRT((4))'
> ?Too many arguments for SQRT().
> ?Too many arguments for GCD().
> ?Too many arguments for ATAN().
> ?Too many arguments for LCM().
> ?Variable "X" not found.
>     2    3    3    2    2
status 1

### a statement that cannot be read creates and changes no variable
$ 'X=5' 'X=25<<' 'X=(2+3' 'X=2+3)' 'X=Y+1' 'X=2Pi' 'X=2$' 'X=1,000.5*2' 'X=SQRT(4,5)' 'X=GCD(4)' 'X=0b99+1' 'X=ABCDEFGHIJKL' X 'Z=25<<' Z
>     X=5
> ?Found "end of text" when expecting a value.
> ?Unmatched "(".
> ?Unmatched ")".
> ?Variable "Y" not found.
> ?Found value 3.14159 when expecting an operator.
> ?Macro "" not found.
> ?Found "," outside the arguments of a function.
> ?Too many arguments for SQRT().
> ?Comma argument delimiter missing.
> ?Base Prefix (99) must be [2..36] or 60.
> ?Variable name "ABCDEFGHIJK" too long.
>     5
> ?Found "end of text" when expecting a value.
> ?Variable "Z" not found.
status 1

### a failed computation still stores its substitute value
$ 'X=SQRT(-4)' X 'Y=1/0' Y 'W=1/0+' W
> ?DOMAIN error sqrt(-4)=0  from  SQRT(-4)
>     0
> ?Division by Zero
>     0
> ?Division by Zero
>     0
status 1

### PRIMES and FACTOR do not run once their arguments cannot be read
$ 'PRIMES(1,30+)' 'PRIMES(0,25<<)' 'X=FACTOR(12+)' X 'PRIMES(1,10)'
> ?Found ")" when expecting a value.
> ?Found ")" when expecting a value.
> ?Found ")" when expecting a value.
> ?Variable "X" not found.
>   01  02  03  05  07
>
>      5 primes were calculated.
>      5 primes between 1 and 10.
>     5
status 1

### a macro that cannot be read fails its caller, and nothing behind the call runs
# S would print "side". A wrong argument list fails the call itself; the
# macro keeps the value of its last good run.
$ "M='2+'" 'Y=M' Y "S='\"side\"'" 'Y=M+S' "N='Y=2+'" N Y "Q(@1)='@1*2'" 'Q(4)' 'X=Q(1,2)' 'X=Q' X /V
> ?Found "end of text" when expecting a value.
> ?Variable "Y" not found.
> ?Found "end of text" when expecting a value.
> ?Found "end of text" when expecting a value.
> ?Variable "Y" not found.
>     8
> ?Wrong number of parameters in macro.
> ?Macro argument list not terminated
> ?Variable "X" not found.
> ;Pi=3.14159265359
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
> M='2+'\t;0
> S='"side"'\t;0
> N='Y=2+'\t;0
> Q(@1)='@1*2'\t;8
status 1

### an error prefix that cannot be read does not make the failed statement unreadable
$ "CalEPrefix='2+'" 'X=1/0' X "CalEPrefix='1/0'" 'Y=2+' Y
> ?Found "end of text" when expecting a value.
> ?Division by Zero
>     0?Division by Zero
> ?Found "end of text" when expecting a value.
> ?Division by Zero
> ?Variable "Y" not found.
status 1

### a stored name is letters and digits, and a parameter list holds only parameters
# A macro's text with an apostrophe inside is saved as a string that begins
# with one, so that form takes a parameter list too.
$ 'A(1)+B(@1)=1' 'A(1)#B(@1)=1' '$A(1)+B=1' 'ABCDEFGHIJK=1' "ABCDEFGHIJK(@1)='1'" 'A(1)=5' 'A(@1)="abc"' 'A()=3' "SQ(@1)='@1*@1'" "T(@1,@2)=\"'@1-@2\"" 'SQ(5)' 'T(5,3)' /V
> ?Variables must be A..Z [A..Z 0..9].
> ?Variables must be A..Z [A..Z 0..9].
> ?Variables must be A..Z [A..Z 0..9].
> ?Variable name "ABCDEFGHIJK=1" too long.
> ?Variable name "ABCDEFGHIJK(@1)='1'" too long.
> ?Only a macro takes parameters: NAME(@1,@2)='text'.
> ?Only a macro takes parameters: NAME(@1,@2)='text'.
> ?Only a macro takes parameters: NAME(@1,@2)='text'.
>     25    2
> ;Pi=3.14159265359
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
> SQ(@1)='@1*@1'\t;25
> T(@1,@2)="'@1-@2"
status 1

### a refused name leaves nothing for a save to write
$ 'A(1)+B(@1)=1' /W:j.cal /L:j.cal 'A(1)'
> ?Variables must be A..Z [A..Z 0..9].
>   Written: j.cal      CalEPrefix=0
>     CalESuffix=0
>     CalOPrefix=0
>     CalOSuffix=0
> ?Variable "A" not found.
status 1
