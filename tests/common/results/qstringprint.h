#pragma once
// Readable QString values in test failure messages: the printer the Word
// tests' reader header defines, so that tests using both see one definition.

#include "tests/platform/word/docxinspect.h"
