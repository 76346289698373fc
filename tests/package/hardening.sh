#!/usr/bin/env bash
# The programs in the archive carry the hardening distributions build with,
# read from their ELF files: position independent (PIE), relocations
# read-only after start (GNU_RELRO) and bound at once (BIND_NOW), a stack
# protector, fortified C library calls, and indirect branch tracking (endbr64
# at the starts of its functions). The window program, Tintarama.bin, shows
# the stack protector and the fortified calls among the C library's symbols
# it takes; the launcher, Tintarama, linked statically (a static PIE, with no
# loader and no library of the system's), in the calls of its own functions,
# read from the build's copy, of which the archive's is the stripped one. The
# core library built with them is marked for indirect branch tracking and
# shadow stacks; the programs themselves can't be, as the C library's start
# files they link are unmarked on Debian 12.
# Usage: hardening.sh ARCHIVE CORE_LIBRARY LAUNCHER
source "$(dirname "$0")/../e2e/lib.sh"
archive=$1
core_library=$2
built_launcher=$3

e2e_require_tools readelf objdump strip
tar -C "$E2E_TMP" -xzf "$archive" --wildcards '*/Tintarama' '*/Tintarama.bin'
unpacked=("$E2E_TMP"/Tintarama-*/)
unpacked=${unpacked[0]%/}
core_notes=$(readelf --notes --wide "$core_library")

# Checks of both programs: what | extended regular expression the readelf part must match.
common_checks=(
    "an ELF file of type DYN" --file-header 'Type: +DYN'
    "PIE in FLAGS_1" --dynamic '\(FLAGS_1\).*Flags:.* PIE'
    "BIND_NOW in FLAGS" --dynamic '\(FLAGS\) +BIND_NOW'
    "NOW in FLAGS_1" --dynamic '\(FLAGS_1\).*Flags:.* NOW'
    "a GNU_RELRO segment" --segments '^ +GNU_RELRO '
    "a stack that can't execute" --segments '^ +GNU_STACK .* RW +0x'
)
for program in "$unpacked/Tintarama.bin" "$unpacked/Tintarama"; do
    for ((index = 0; index < ${#common_checks[@]}; index += 3)); do
        e2e_check "${program##*/}: ${common_checks[index]}" \
            grep -Eq -- "${common_checks[index + 2]}" <<<"$(readelf "${common_checks[index + 1]}" --wide "$program")"
    done
    branch_targets=$(objdump --disassemble --section=.text "$program" | grep -c $'\tendbr64' || true)
    ((branch_targets > 100)) || e2e_fail "only $branch_targets endbr64 instructions in ${program##*/}"
    e2e_log "ok: $branch_targets endbr64 instructions in ${program##*/}"
done

symbols=$(readelf --dyn-syms --wide "$unpacked/Tintarama.bin")
e2e_check "Tintarama.bin: the stack protector (__stack_chk_fail)" grep -Eq ' UND __stack_chk_fail@' <<<"$symbols"
e2e_check "Tintarama.bin: fortified calls (__*_chk)" grep -Eq ' UND __[a-z_]+_chk@' <<<"$symbols"

launcher_segments=$(readelf --segments --wide "$unpacked/Tintarama")
e2e_check "Tintarama: no loader (linked statically)" bash -c '! grep -q INTERP <<<"$1"' _ "$launcher_segments"
e2e_expect_eq "Tintarama: libraries it asks for" "" "$(readelf --dynamic --wide "$unpacked/Tintarama" | grep NEEDED || true)"
cp -- "$built_launcher" "$E2E_TMP/launcher"
strip --strip-unneeded -- "$E2E_TMP/launcher"
e2e_check "Tintarama is the build's launcher, stripped" cmp "$E2E_TMP/launcher" "$unpacked/Tintarama"
# The calls made by the launcher's own functions (main and those of namespace launch).
own_calls=$(objdump --disassemble --no-show-raw-insn --demangle "$built_launcher" |
    awk '/^[0-9a-f]+ <.*>:$/ { own = ($0 ~ /^[0-9a-f]+ <(main|launch::.*)>:$/) } own && /\tcall /')
e2e_check "Tintarama: the stack protector in its own functions" grep -q '<__stack_chk_fail>' <<<"$own_calls"
e2e_check "Tintarama: fortified calls in its own functions" grep -Eq '<_*[a-z]+_chk>' <<<"$own_calls"

e2e_check "the core library marked for IBT and SHSTK" grep -Eq 'x86 feature: IBT, SHSTK' <<<"$core_notes"
unmarked=$(grep -c 'x86 feature' <<<"$core_notes" || true)
marked=$(grep -c 'x86 feature: IBT, SHSTK' <<<"$core_notes" || true)
e2e_expect_eq "core objects without IBT and SHSTK" 0 $((unmarked - marked))
