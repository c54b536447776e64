#pragma once
// Keeps passwords, PINs and keys out of every trace output.
//
// Code that traces a secret writes it as a key=value pair, with a key that
// names the kind of secret ("Passwort=...", "PIN = ...", "$_PSE_PW=...",
// "TransferKey=..."). Every strategy passes its lines through `mask`, which
// replaces the value of such a pair by "***":
//  - the key is the run of letters, digits and "_$.-" directly in front of
//    the '=' (blanks and tabs between key and '=' are allowed);
//  - it is a secret key when, with ASCII letters folded to lower case, it
//    contains "passw", "kennw", "pin", "pw", "key", "secret", "geheim" or
//    "schluessel"/"schlüssel";
//  - the value starts after the '=' and any blanks behind it, and runs to the
//    end of its line or up to a blank, tab, '&', ',' or ';' that is directly
//    followed by the next key=value pair. So blanks and punctuation inside a
//    password stay hidden, and the pairs behind it stay readable.
// Too much masking only costs diagnostic detail; too little would leak.

#include <string>
#include <string_view>

namespace TraceSecrets {

// True when the key names a password, a PIN or a key (see above).
bool isSecretKey(std::string_view key);

// The text with the value of every secret key=value pair replaced by "***".
std::string mask(std::string_view text);

}  // namespace TraceSecrets
