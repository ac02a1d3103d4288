#pragma once

#include <QString>

// Title casing of photo titles in the documents: a letter after a space, "(", ",", "-", ".", "[", "\" or
// "{" (or at the start) is upper-cased, every other letter lower-cased. A blank text gives "".
QString PdfTitleCase(const QString& text);

// " N " becomes " 'n " (capital N only), so that "Rock N Roll" reads "Rock 'n Roll".
QString ContractN(const QString& text);
