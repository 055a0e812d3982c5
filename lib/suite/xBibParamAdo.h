#pragma once

#include "lib/db/AdoQuery.h"
#include "lib/grid/NumberCell.h"

#include <QString>

// Parameter store on JYVPARAM (key PARAMNAME + PARAMVARIANTE, compared upper-cased)
// and the long texts of JYVPARAMTEXT. Every routine works on the query handed in.

bool CheckParam(AdoQuery* qry, const QString& Name, const QString& Variante);
bool CheckParam(AdoQuery* qry, const QString& Name, const QString& Variante, int& iErrorCode,
                QString& sErrorMessage);

QString GetParamText1(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Default);
QString GetParamText2(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Default);
QString GetParamText3(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Default);
QString GetParamText4(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Default);
QString GetParamText5(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Default);

int GetParamInt1(AdoQuery* qry, const QString& Name, const QString& Variante, int Default);
int GetParamInt2(AdoQuery* qry, const QString& Name, const QString& Variante, int Default);
int GetParamInt3(AdoQuery* qry, const QString& Name, const QString& Variante, int Default);
int GetParamInt4(AdoQuery* qry, const QString& Name, const QString& Variante, int Default);
int GetParamInt1(AdoQuery* qry, const QString& Name, const QString& Variante, int Default, int& iErrorCode,
                 QString& sErrorMessage);
int GetParamInt2(AdoQuery* qry, const QString& Name, const QString& Variante, int Default, int& iErrorCode,
                 QString& sErrorMessage);
int GetParamInt3(AdoQuery* qry, const QString& Name, const QString& Variante, int Default, int& iErrorCode,
                 QString& sErrorMessage);

// The stored decimal rounded to 4 places, in double precision (0 for null).
// The query stays open.
double GetParamFloat1(AdoQuery* qry, const QString& Name, const QString& Variante, double Default);
double GetParamFloat2(AdoQuery* qry, const QString& Name, const QString& Variante, double Default);

// Opens the row(s) of the key and leaves the query on the first; returns the count.
int xGetAllParamFields(AdoQuery* qry, const QString& Name, const QString& Variante);
int xGetAllParamFields(AdoQuery* qry, const QString& Name, const QString& Variante, int& iErrorCode,
                       QString& sErrorMessage);

// Creates the row when missing and applies the assignments ("PARAMINT1=1,...");
// False when sWerte is empty (the row is still created). One transaction.
bool ParamWriteParams(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& sWerte);
// Deletes the row; with an empty variant every row of the name.
void DeleteParam(AdoQuery* qry, const QString& Name, const QString& Variante);

// Upserts of one column; False when the database refused the write.
bool ParamWriteParaInt1Q(AdoQuery* qry, const QString& Name, const QString& Variante, int iWert);
bool ParamWriteParaInt1Q(AdoQuery* qry, const QString& Name, const QString& Variante, int iWert,
                         int& iErrorCode, QString& sErrorMessage);
bool ParamWriteParaFloat1Q(AdoQuery* qry, const QString& Name, const QString& Variante, double fWert);
bool ParamWriteParaFloat1Q(AdoQuery* qry, const QString& Name, const QString& Variante, double fWert,
                           int& iErrorCode, QString& sErrorMessage);
bool ParamWriteParaFloat2Q(AdoQuery* qry, const QString& Name, const QString& Variante, double fWert,
                           int& iErrorCode, QString& sErrorMessage);

// Upsert of PARAMTEXT<sTextN> ("1" to "5"); database errors raise DbError.
bool ParamWriteTextN(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& sTextN,
                     const QString& Text);
bool ParamWriteText1(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Text);
bool ParamWriteText2(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Text);
bool ParamWriteText3(AdoQuery* qry, const QString& Name, const QString& Variante, const QString& Text);

// Upsert of PARAMTEXT1 (and BESCHREIBUNG when given); inserts the keys as passed.
void xSetFullParam_Text(AdoQuery* Query, const QString& sParamName, const QString& sParamVariante,
                        const QString& sParamText1, const QString& sBeschreibung);
// Inserts the row only when missing; True when it inserted.
bool xParamWriteOnly(AdoQuery* Query, const QString& Name, const QString& Variante,
                     const QString& sBeschreibung);

// Long texts by PARAMNAME.
QString ReadJyvParamText(AdoQuery* qry, const QString& sParamName);
bool WriteJyvParamText(AdoQuery* qry, const QString& sParamName, const QString& sText);

// Printed title of a document kind (0 to 9) in a form language.
QString GetFormularTitel(AdoQuery* qry, int iBelegArt, int iBereich, const QString& sSprache);

// Width of a text column of JYVPARAM (0 for columns that are no text).
int jyvParamTextWidth(const QString& column);
// What a number column of JYVPARAM holds: PARAMINTn a 32-bit whole number,
// PARAMFLOATn a decimal(19,4).
NumberCellSpec jyvParamNumberSpec(const QString& column);
inline constexpr int kParamKeyWidth = 15;
