// The private files that hold open documents' text. Each is made with mkstemp (mode 0600) in
// $TMPDIR (else /tmp), or beside the document when that fails, and is removed when its
// document closes, when the process exits, or when a signal ends it.
#pragma once
#include <string>

// A new temporary file for the document at path; its descriptor, or -1 with errno.
int pdoc_temp_create(const std::string& document, std::string* temp_path);

// Removes a temporary file made by pdoc_temp_create and forgets it.
void pdoc_temp_remove(const std::string& temp_path);
