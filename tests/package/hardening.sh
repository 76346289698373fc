#!/usr/bin/env bash
# The program in the archive carries the hardening distributions build with,
# read from its ELF file: position independent (PIE), relocations read-only
# after start (GNU_RELRO) and bound at once (BIND_NOW), a stack protector,
# fortified C library calls, and indirect branch tracking (endbr64 at the
# starts of its functions). The core library built with it is marked for
# indirect branch tracking and shadow stacks; the program itself can't be,
# as the C library's start files it links are unmarked on Debian 12.
# Usage: hardening.sh ARCHIVE CORE_LIBRARY
source "$(dirname "$0")/../e2e/lib.sh"
archive=$1
core_library=$2

e2e_require_tools readelf objdump
tar -C "$E2E_TMP" -xzf "$archive" --wildcards '*/Tintarama'
program=("$E2E_TMP"/Tintarama-*/Tintarama)
program=${program[0]}

header=$(readelf --file-header --wide "$program")
dynamic=$(readelf --dynamic --wide "$program")
segments=$(readelf --segments --wide "$program")
symbols=$(readelf --dyn-syms --wide "$program")
core_notes=$(readelf --notes --wide "$core_library")

# what | text | extended regular expression it must match
checks=(
    "an ELF file of type DYN" "$header" 'Type: +DYN'
    "PIE in FLAGS_1" "$dynamic" '\(FLAGS_1\).*Flags:.* PIE'
    "BIND_NOW in FLAGS" "$dynamic" '\(FLAGS\) +BIND_NOW'
    "NOW in FLAGS_1" "$dynamic" '\(FLAGS_1\).*Flags:.* NOW'
    "a GNU_RELRO segment" "$segments" '^ +GNU_RELRO '
    "a stack that can't execute" "$segments" '^ +GNU_STACK .* RW +0x'
    "the stack protector (__stack_chk_fail)" "$symbols" ' UND __stack_chk_fail@'
    "fortified calls (__*_chk)" "$symbols" ' UND __[a-z_]+_chk@'
    "the core library marked for IBT and SHSTK" "$core_notes" 'x86 feature: IBT, SHSTK'
)
for ((index = 0; index < ${#checks[@]}; index += 3)); do
    e2e_check "${checks[index]}" grep -Eq -- "${checks[index + 2]}" <<<"${checks[index + 1]}"
done

unmarked=$(grep -c 'x86 feature' <<<"$core_notes" || true)
marked=$(grep -c 'x86 feature: IBT, SHSTK' <<<"$core_notes" || true)
e2e_expect_eq "core objects without IBT and SHSTK" 0 $((unmarked - marked))

branch_targets=$(objdump --disassemble --section=.text "$program" | grep -c $'\tendbr64' || true)
((branch_targets > 100)) || e2e_fail "only $branch_targets endbr64 instructions in the program"
e2e_log "ok: $branch_targets endbr64 instructions in the program"
