#pragma once
// How the C library hands freed memory back to the system.
//
// The software renderer frees the memory of a frame's drawing commands once
// the frame is drawn and asks for it again for the next one. By default the
// C library gives freed memory at the top of the heap back to the system at
// once, so every frame pays for fresh pages again: a busy house spent more
// time in page faults than in drawing. Kept, the same pages serve frame
// after frame.

// Keeps up to the given number of freed bytes at the top of the heap instead
// of returning them. A no-op where the C library has no such setting.
void KeepFreedHeapMemory(long bytes);

// What the game keeps: a little more than the renderer churns in its
// largest frames (about 53 MB for a busy house at 1920 x 1080), so those
// pages are kept, but no more: what lies above it goes back to the system
// instead of piling up as free space over a long evening.
constexpr long GameHeapKeepBytes = 64L * 1024 * 1024;
