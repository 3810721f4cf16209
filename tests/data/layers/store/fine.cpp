// Includes only what the store may include.
#include <string>
#include "header/hdr_utils.h"
#include "section/char_table.h"
#include "store/kvtpio.h"
