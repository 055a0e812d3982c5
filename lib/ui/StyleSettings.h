#pragma once

#include <QString>

// The style chosen last, kept per user in the registry stand-in under
// "Software/Jyvanto/Quoran/CommonSettings" (value "labStyle").
inline constexpr const char* kStyleValueName = "labStyle";

QString readStoredStyleName();
bool storeStyleName(const QString& name);
// Applies the style of that name to the whole program; false for an unknown name.
bool applyStyleName(const QString& name);
// The name of the style the program uses now.
QString activeStyleName();
