#pragma once
// The program's answers to the data model's questions for the user: the
// password dialog, the file dialog, the message box, the progress boxes and
// the list window of scripts and of the tax-file reader.

// Installs them with the gateway, which registers them with the data model
// at its next Init (the program does this before loading the schema).
void installScriptDialogs();
