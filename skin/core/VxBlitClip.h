#pragma once

// One axis of a copy from a source image to a target: where the copy reads in
// the source and where it writes in the target. Wide integers, so that sub-image
// offsets made of absurd table values cannot overflow.
struct VxBlitAxis
{
    long long source;
    long long sourceLength;
    long long target;
    long long targetLength;
};

// Cuts the axis down to the part whose source lies inside [0, sourceLimit); the
// target part shrinks in proportion (exactly when the lengths are equal).
// False when nothing is left to copy, or when the result would not fit the
// platform's int coordinates.
bool ClipBlitAxis(VxBlitAxis& axis, long long sourceLimit);
