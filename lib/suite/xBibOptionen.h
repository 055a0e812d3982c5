#pragma once

class IniFile;

// Settings of the library read from the program INI, section [Options]:
//   FirmenBlock      block of company numbers: 0, 10 or 20; missing: no companies
//   FirmenName<n>    name of company number n (1..9, 11..19, 21..29)
//   WikiAdresse      base address of the online help
void xBibOptionenLaden(const IniFile& programIni);
