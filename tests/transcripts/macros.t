# Macros: a variable whose text is a line of statements in apostrophes. A call
# substitutes the arguments for the parameter names, runs the statements and
# takes the value of the last one.

### arguments replace the parameters as text, calls nest inside arguments
# SQ(1+2) expands to 1+2*1+2: substitution is purely textual.
$ "SQ(@1)='@1*@1'" 'SQ(3)' 'SQ(1+2)' 'SQ(SQ(2))' '$SQ(4)-1' 'SQ((1+2))'
>     9    5    16    15    9
status 0

### the built-in AnyLog takes the logarithm of its first argument to the base of its second
$ 'AnyLog(8,2)' 'SQRT(AnyLog(16,2))'
>     3    2
status 0

### a parameter is found inside a longer word, whatever its case
# X inside EXP makes it E2P, which is no function.
$ AB5=7 "M(n)='ABN+1'" 'M(5)' "E(x)='EXP(X)'" 'E(2)'
>     AB5=7    8?Variable "E2P" not found.
status 1

### with ten parameters a use of the tenth is the first followed by a 0
$ "T(@1,@2,@3,@4,@5,@6,@7,@8,@9,@10)='@10'" 'T(4,2,3,4,5,6,7,8,9,1)'
>     40
status 0

### a parameter list must give exactly one argument per parameter
# Every failure leaves the statement without a result; a correct call still
# works afterwards.
$ "D(@1,@2)='@1-@2'" 'D(5)' 'D(5,2,1)' 'D(5,2,1,0)' 'D' 'D+1' 'D(5,2)(1)' 'D(5,2)'
> ?Wrong number of parameters in macro.
> ?Wrong number of parameters in macro.
> ?Wrong number of parameters in macro.
> ?Macro argument list not terminated
> ?Macro argument list not terminated
> ?Wrong number of parameters in macro.
>     3
status 1

### the commas of a later call on the same line belong to that call
$ "D(@1,@2)='@1-@2'" 'D(5,2)+D(4,1)' 'D(D(9,1),D(4,1))' 'D(5)+D(4,1)'
>     6    5
> ?Wrong number of parameters in macro.
status 1

### a macro without parameters takes no argument list
$ "Z='7'" 'Z(1)' 'Z+1' '$Z'
> ?Wrong number of parameters in macro.
>     8    7
status 1

### a list with a comma but without its closing parenthesis is not terminated
$ "D(@1,@2)='@1-@2'" 'D(5,2'
> ?Macro argument list not terminated
status 1

### at most ten parameters of at most eleven characters
$ "P(a,b,c,d,e,f,g,h,i,j,k)='1'" 'P(1,2,3,4,5,6,7,8,9,10,11)' "L(abcdefghijkl)='1'" 'L(1)' "K(abcdefghijk)='abcdefghijk+1'" 'K(1)'
> ?Too many macro parameters; max=10.
> ?Macro parameter name too long; max=11 chars.
>     2
status 1

### twenty expansions may nest, the twenty-first is refused
# Each level counts itself before it calls the next one.
$ C=0 "N='C=C+1 N'" N C
>     C=0?Max nested macro depth exceeded; max=20.
>     20
status 1

### runaway recursion is reported once, however often a macro calls itself
# Every expansion still in progress gives up; statements without a macro call
# still run.
$ "M='M+M 5'" M 2+2
> ?Max nested macro depth exceeded; max=20.
>     5    4
status 1

### the expansion holds at most 159 characters
$ "M(@1)='@1@1@1@1123'" "N(@1)='@1@1@1@11234'" 'M(000000000000000000000000000000000000000)' 'N(000000000000000000000000000000000000000)'
>     123
> ?Macro expansion buffer overflow; Max=160 chars.
status 1

### a macro ending in a string prints it and hides the result of the last statement
$ "H='\"hi\\n\"'" H 2+2 H
> hi
>     0    4hi
status 0

### a string macro used inside an expression
$ "H='\"<\"'" 2+H
> <\c
status 0

### the results inside a macro are not printed, its assignments stay
$ "M='A=5 A+1 A*2'" M A
>     10    5
status 0

### quiet mode switched on inside a macro ends with it
$ CalExit 2+3 "Q='/S:Q 1'" Q 4
>     0    5    1    4
status 0

### a macro run from a command file leaves the file's next lines to the file
$ /L:m.cal X
file m.cal
| M='/M:7 1'
| X=M+1 Y=2
| X*10
>     X=2    Y=2
>     20
>     2
status 0

### a string macro in a command file hides the last result of its own line only
$ /L:s.cal 4
file s.cal
| S='"s\\n"'
| 1 S
| 3
>     1s
>     3
>     4
status 0

### a macro that deletes itself still returns its value
$ "M='M= 3'" M M
>     3
> ?Variable "M" not found.
status 1

### more than 31 commands in an expansion end the calling expression at the call
$ "M='1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 2'" 'M+5' 7
> ?Too many commands (Max=32) in line or macro:
>  "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1  "
>  Discarding remainder of text, continuing...
>     1    7
status 1

### an error prefix macro that fails itself does not run again
$ "CalEPrefix='1/0'" 1/0 2+2
> ?Division by Zero
> ?Division by Zero
>     4
status 1

### prefix and suffix macros frame a message and leave the next result alone
$ "CalEPrefix='\"<\"'" "CalESuffix='\">\\n\"'" Q 2+2
> <?Variable "Q" not found.
> >
>     4
status 1

### a prefix macro with parameters gets no arguments
$ "CalEPrefix(@1)='@1'" Q 2+2
> ?Macro argument list not terminated
> ?Variable "Q" not found.
>     4
status 1

### the trace at debug level 2 shows the call and its expansion
$ "M(@1)='@1+1'" /D:2 'M(2)'
>  eval(M(2))
>
> macro(M(@1)='@1+1' ==>2+1)  eval(2+1)
> operate(2,+,1)=3
>     3
status 0

### at debug level 3 both pauses take one character of standard input
# The two pauses eat "a" and "b"; the rest of the line is the next statement.
$ /C "M='1'" /D:3 M /ND
< ab2+2
< /Q
>  eval(M)
>
> macro(M='1' ==>
> \t\tParamCount=0\tInvocationCount=0
> pause...
>    ==>1) pause2... parse(1 ) eval(1)
>     1
> end-macro('1')=1
>     1
> Qiro>
>     4
> Qiro>
status 0

### the trace at debug level 4 shows the argument scan and the substitution
$ "M(@1)='@1'" /D:4 'M(2)'
>  eval(M(2))
>  getdata(M=0='@1')
> macro(M(@1)='@1' ==>
>   pt[0]="@1"
> Invocation: " (2)"
> Invocation Parse: "M(2+"\t\tParamCount=1\tInvocationCount=1
> pause...
> strcis("@1'","@1")=1  istring="2", *p='
>    ==>2) pause2... parse(2 ) eval(2)
>     2
> end-macro('@1')=2
>     2
status 0

### a failing macro whose error prefix deletes that macro
# The report runs the prefix, which removes the macro's entry while the
# macro is still being expanded.
$ "CalEPrefix='M='" "M(@1)='@1'" M 2+2 M(5)
> ?Macro argument list not terminated
# The prefix macro stands in for the owed newline.
>     4?Variable "M" not found.
status 1
