/*
 * Shows the result of an export: fixed explanatory lines, the folder in bold and a list of file
 * names. The constructor builds the empty window, and setDateien fills it and can be called again
 * for another export. The dialog writes no files itself.
 */
#include "receivables/ui/TQIFStatDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "masterdata/ui/Fensterteile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TQIFStatDlg::TQIFStatDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QIFStatDlg"));
    setWindowTitle(QStringLiteral("QIF-Export"));
    auto* lay = new QVBoxLayout(this);
    for (const QString& t : {QStringLiteral("Folgende Dateien wurden im voreingestellten Export-Verzeichnis (s. Stammdaten-"),
                             QStringLiteral("Voreinstellungen)  erzeugt. Diese Dateien können in Online-Banking Programme wie"),
                             QStringLiteral("z.B. Quicken oder MS-Money importiert werden:")})
        lay->addWidget(new QLabel(t, this));
    m_ordner = new QLabel(this);
    m_ordner->setObjectName(QStringLiteral("Label4"));
    // font() returns a copy, so the bold setting takes effect through setFont.
    QFont fett = m_ordner->font();
    fett.setBold(true);
    m_ordner->setFont(fett);
    lay->addWidget(m_ordner);
    m_dateien = new QListWidget(this);
    m_dateien->setObjectName(QStringLiteral("ListBox1"));
    m_dateien->setMinimumSize(460, 140);
    lay->addWidget(m_dateien);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* ok = Fensterteile::barButton(knoepfe, this, QStringLiteral("OKBtn"), QStringLiteral("&OK"));
    // F1 is handed over as the shortcut, so help is reachable without the mouse.
    auto* hilfe = Fensterteile::barButton(knoepfe, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    ok->setDefault(true);
    lay->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(186); });
    TVars::ApplyVistaLook(this);
}

void TQIFStatDlg::setDateien(const QString& ordner, const QStringList& dateien)
{
    m_ordner->setText(ordner);
    // addItems appends, so without this a call with two files followed by one with three would
    // list five.
    m_dateien->clear();
    m_dateien->addItems(dateien);
}

}
