#!/usr/bin/env bash
# The whole road from launch to the first frame that shows the model, against f3d.
#   bench/first_frame.sh [runs]      (default 3; each figure is the median of the runs)
#   BENCH_BUILD_DIR=build bench/first_frame.sh   uses that build as it is
# Builds Talvex for speed, writes the 1M and 2M binary STL and ASCII PLY surfaces and the
# 1M-tetrahedra VTK block, then starts `talvex FILE` under the X server (Xvfb when there is
# no display): the first-frame time is when the first frame that shows the model reached the
# screen (the line the view writes under TALVEX_FIRST_FRAME_LOG), the frames are counted
# until the program is idle, and the peak RSS comes from /usr/bin/time. f3d, when
# installed, renders the same file to a 600x450 picture.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"; fi
runs="${1:-3}"
# BENCH_BUILD_DIR names a build that already holds talvex and talvex_bench_open.
build="${BENCH_BUILD_DIR:-}"
if [ -z "$build" ]; then
    build="$root/build-bench"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVEX_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" -j "${JOBS:-5}" --target talvex talvex_bench_open >/dev/null
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/talvex-first-frame-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
"$build/bench/talvex_bench_open" --triangles 1000000 --generate "$work"

median() { sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
rss_mb() { awk '/Maximum resident/ {printf "%.0f", $6 / 1024}' "$1"; }

# One launch of Talvex: "first-frame-seconds frames peak-MB".
talvex_run() {
    local start first frames
    start=$(date +%s.%N)
    HOME="$work/home" TALVEX_FIRST_FRAME_LOG=1 TALVEX_QUIT_WHEN_IDLE=1000 \
        /usr/bin/time -v -o "$work/time.txt" "$build/talvex" "$1" 2>"$work/log.txt" >/dev/null || true
    first=$(awk '/^talvex-first-frame/ {print $2}' "$work/log.txt")
    frames=$(awk '/^talvex-frames/ {print $2}' "$work/log.txt")
    [ -n "$first" ] || { echo "no first frame for $1" >&2; cat "$work/log.txt" >&2; exit 1; }
    echo "$(echo "$first - $start" | bc -l) ${frames:-?} $(rss_mb "$work/time.txt")"
}

# One run of f3d: "seconds peak-MB".
f3d_run() {
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -v -o "$work/time.txt" f3d "$1" --output="$work/out.png" --resolution=600,450 >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$(echo "$end - $start" | bc -l) $(rss_mb "$work/time.txt")"
}

have_f3d=0
command -v f3d >/dev/null && have_f3d=1
printf '%-22s %10s %7s %9s | %10s %9s | %8s %8s\n' file "first (s)" frames "RSS (MB)" "f3d (s)" "RSS (MB)" "time x" "RSS x"
declare -A first_of rss_of
for file in surface_1M.stl surface_2M.stl surface_1M.ply surface_2M.ply tetrahedra_1M.vtk; do
    : >"$work/t"; : >"$work/f"
    for ((r = 0; r < runs; ++r)) do
        talvex_run "$work/$file" >>"$work/t"
        if [ "$have_f3d" = 1 ]; then f3d_run "$work/$file" >>"$work/f"; fi
    done
    t=$(cut -d' ' -f1 "$work/t" | median); n=$(cut -d' ' -f2 "$work/t" | median); m=$(cut -d' ' -f3 "$work/t" | median)
    first_of[$file]=$t; rss_of[$file]=$m
    if [ "$have_f3d" = 1 ]; then
        ft=$(cut -d' ' -f1 "$work/f" | median); fm=$(cut -d' ' -f2 "$work/f" | median)
        printf '%-22s %10.3f %7s %9s | %10.3f %9s | %8.2f %8.2f\n' "$file" "$t" "$n" "$m" "$ft" "$fm" \
            "$(echo "$t / $ft" | bc -l)" "$(echo "$m / $fm" | bc -l)"
    else
        printf '%-22s %10.3f %7s %9s | %10s %9s |\n' "$file" "$t" "$n" "$m" "-" "-"
    fi
    rm -f "$work/$file"
done
for f in stl ply; do
    printf 'scaling 2M/1M %s: first frame %.2f, peak RSS %.2f\n' "$f" \
        "$(echo "${first_of[surface_2M.$f]} / ${first_of[surface_1M.$f]}" | bc -l)" \
        "$(echo "${rss_of[surface_2M.$f]} / ${rss_of[surface_1M.$f]}" | bc -l)"
done
