// Prints the layout the page's script reads, for the build's markup writer.
#include <cstdio>

#include "web/layout_json.h"

int main() {
    std::puts(web::layoutJson().c_str());  // the newline flushes it
    return 0;
}
