#pragma once
#include "core/Hooks.h"
#include "core/report/ReportDocument.h"

#include <QString>
#include <QVariantMap>

namespace domv::Heizkostenschnittstelle {

// What the distribution of settlements needs of the heating costs (kind 10) and
// of the consumption analysis (kind 11); the heating costs install these hooks.

// The heating-cost result of an account (KNRSTR, NAME, VNAME, IHRABRVON,
// IHRABRBIS); an empty map when the account has none.
Hook<QVariantMap(int onr, int knr)>& ergebnis();
// The heating-cost settlement of an account prepared with the layout; throws
// with a German text when it cannot be made.
Hook<report::ReportDocument(int layoutNr, int onr, int knr)>& dokument();
// The layout choice of kind 10 or 11; false when cancelled, else the chosen
// layout's number and name.
Hook<bool(int art, int& layoutNr, QString& name)>& berichtWaehlen();
// The preview of kind 10 or 11 with the layout.
Hook<void(int art, int layoutNr)>& vorschau();
// The consumption analyses put out on a channel (3, 18, 44, 99); the number put out.
Hook<int(int kanal, int layoutNr, bool portal, int archiv)>& verbrauchsanalyseAusgabe();

}
