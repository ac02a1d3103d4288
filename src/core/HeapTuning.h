#pragma once

// Pictures pass through buffers of several megabytes (a whole entry file, its cleaned copy, a decoded
// picture). The C library hands such buffers back to the system on every free, and each new one then
// costs a page fault per 4 KB; on a virtual machine that is most of the time spent cleaning a picture.
// Called once at start-up, this keeps 64 MB of freed heap in the process for the next picture.
void KeepPictureBuffersInProcess();
