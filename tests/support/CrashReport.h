#pragma once

// From now on a crash (code going on with a deleted object, say) ends the run at once with exit code 3 and
// a line naming the exception, instead of waiting in Wine's crash dialog until the test times out.
void ExitOnCrash();
