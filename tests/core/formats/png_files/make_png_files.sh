#!/usr/bin/env bash
# Makes the PNG files that png_decoder_libpng_test decodes, with ImageMagick: every colour
# type at every bit depth it allows, palettes and grey and RGB images with tRNS, interlaced
# variants, and sizes that leave some Adam7 passes empty. Run it in this folder.
set -euo pipefail
# out INPUT OPTION... OUTPUT
out() { convert "${@:1:$#-1}" -strip -define png:exclude-chunks=date,time "${@: -1}"; }

# 13 x 11: red to blue from top to bottom, opaque on the left to nearly clear on the right.
convert -size 13x11 gradient:'#ff0000'-'#0000ff' \( -size 11x13 gradient:'#ffffff'-'#202020' -rotate 90 \) \
  -alpha off -compose copy_opacity -composite -depth 16 /tmp/png_source_$$.png
src=/tmp/png_source_$$.png
# The same with its alpha cut to clear or opaque, and without alpha but a white corner that
# becomes the colour key.
binary=/tmp/png_binary_$$.png
keyed=/tmp/png_keyed_$$.png
trap 'rm -f $src $binary $keyed' EXIT
convert $src -channel A -threshold 50% +channel $binary
convert $src -alpha off -fill white -draw 'rectangle 0,0 4,4' -transparent white $keyed

for interlace in None PNG; do
  suffix=$([ $interlace = PNG ] && echo _interlaced || true)
  for depth in 1 2 4 8 16; do
    out $src -alpha off -colorspace gray -define png:color-type=0 -define png:bit-depth=$depth -depth $depth \
      -interlace $interlace grey_$depth$suffix.png
  done
  for depth in 8 16; do
    out $src -colorspace gray -define png:color-type=4 -depth $depth -interlace $interlace grey_alpha_$depth$suffix.png
    out $src -alpha off -define png:color-type=2 -depth $depth -interlace $interlace rgb_$depth$suffix.png
    out $src -define png:color-type=6 -depth $depth -interlace $interlace rgba_$depth$suffix.png
    out $keyed -colorspace gray -define png:color-type=0 -depth $depth -interlace $interlace grey_${depth}_trns$suffix.png
    out $keyed -define png:color-type=2 -depth $depth -interlace $interlace rgb_${depth}_trns$suffix.png
  done
  for depth in 1 2 4 8; do
    colours=$((1 << depth))
    out $src -alpha off -colors $colours -define png:color-type=3 -define png:bit-depth=$depth -interlace $interlace \
      palette_$depth$suffix.png
    out $binary -colors $colours -define png:bit-depth=$depth -interlace $interlace PNG8:palette_${depth}_trns$suffix.png
  done
done

# Sizes whose interlaced image has empty passes, and the smallest image.
for size in 1x1 2x3 5x1; do
  out $src -resize $size! -define png:color-type=6 -depth 8 -interlace PNG rgba_8_${size}_interlaced.png
done
