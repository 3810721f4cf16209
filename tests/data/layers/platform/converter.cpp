// The one engine header the platform may use, then one it may not, and Qt.
#include <QString>
#include "convert/doc_convert.h"
#include "convert/word_export.h"
