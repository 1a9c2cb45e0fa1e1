#include "crm/ui/TFormOutlook_Contacts_sync.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/DbError.h"
#include "crm/DavKlient.h"
#include "crm/KalenderKonto.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

TFormOutlook_Contacts_sync::TFormOutlook_Contacts_sync(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("TFormOutlook_Contacts_sync"));
    setWindowTitle(QStringLiteral("Kontakte aus dem Adressbuch importieren"));
    auto* v = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    zurueck->setObjectName(QStringLiteral("OKBtn"));
    auto* datei = new QPushButton(QStringLiteral("vCard-Datei..."), this);
    datei->setObjectName(QStringLiteral("cxButtonDatei"));
    oben->addWidget(zurueck);
    oben->addWidget(datei);
    oben->addStretch();
    v->addLayout(oben);
    v->addWidget(new QLabel(QStringLiteral("Liste Ihrer Kontakte im Adressbuch."), this));
    m_grid = new QTableWidget(0, 12, this);
    m_grid->setObjectName(QStringLiteral("cxGridImport"));
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Firma"),
                                       QStringLiteral("Kategorie"), QStringLiteral("Strasse"), QStringLiteral("PLZ"),
                                       QStringLiteral("Ort"), QStringLiteral("Tel. 1"), QStringLiteral("Tel. 2"),
                                       QStringLiteral("Mobil"), QStringLiteral("E-Mail")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    v->addWidget(m_grid, 1);
    auto* unten = new QHBoxLayout;
    m_import = new QPushButton(QStringLiteral("Importieren/Aktualisieren"), this);
    m_import->setObjectName(QStringLiteral("cxButtonImport"));
    unten->addWidget(m_import);
    unten->addSpacing(20);
    unten->addWidget(new QLabel(QStringLiteral("Markiere:"), this));
    const auto knopf = [this, unten](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        unten->addWidget(b);
        return b;
    };
    connect(knopf("cxButtonAlle", "Alle"), &QPushButton::clicked, this, [this] { cxButtonAlleClick(); });
    connect(knopf("cxButtonKeine", "Keine"), &QPushButton::clicked, this, [this] { cxButtonKeineClick(); });
    connect(knopf("cxButtonNeue", "Neue"), &QPushButton::clicked, this, [this] { cxButtonNeueClick(); });
    unten->addStretch();
    v->addLayout(unten);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    v->addWidget(m_status);
    connect(m_import, &QPushButton::clicked, this, [this] { cxButtonImportClick(); });
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(datei, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getOpenFileName(this, QStringLiteral("vCard-Datei öffnen"), QString(),
                                                       QStringLiteral("vCard (*.vcf *.vcard);;Alle Dateien (*)"));
        if (!d.isEmpty())
            dateiLaden(d);
    });
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, [this] { auswahlGeaendert(); });
    resize(980, 560);
}

void TFormOutlook_Contacts_sync::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_geladen) {
        m_geladen = true;
        adressbuchLaden();
    }
}

void TFormOutlook_Contacts_sync::adressbuchLaden()
{
    if (!Vars)
        return;
    const KalenderKonto konto = KalenderKonto::laden(IniFile(TVars::DomvIniFileName()), Vars->AktMitarbeiterID);
    if (konto.adressbuch.trimmed().isEmpty()) {
        m_status->setText(QStringLiteral("Kein Adressbuch eingerichtet (CRM-Einstellungen, \"Kalender und Adressbuch\"): "
                                         "Kontakte aus einer vCard-Datei laden."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<KontakteImport::Karte> karten;
    QString fehler;
    try {
        DavKlient buch(QUrl(konto.adressbuch.trimmed()), konto.benutzer, konto.kennwort());
        for (const DavKlient::Eintrag& e : buch.karten())
            karten << KontakteImport::kartenLesen(e.daten);
    } catch (const DavFehler& e) {
        fehler = e.text();
    }
    QApplication::restoreOverrideCursor();
    if (!fehler.isEmpty()) {
        MsgDlg(QStringLiteral("Das Adressbuch kann nicht gelesen werden:\n\n") + fehler, MsgKind::Error);
        return;
    }
    kartenZeigen(karten);
}

void TFormOutlook_Contacts_sync::dateiLaden(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        MsgDlg(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(datei), MsgKind::Information);
        return;
    }
    const QList<KontakteImport::Karte> karten = KontakteImport::kartenLesen(f.readAll());
    if (karten.isEmpty()) {
        MsgDlg(QStringLiteral("Die Datei %1 enthält keine Kontakte (vCard).").arg(datei), MsgKind::Information);
        return;
    }
    kartenZeigen(karten);
}

void TFormOutlook_Contacts_sync::kartenZeigen(const QList<KontakteImport::Karte>& karten)
{
    m_zeilen = KontakteImport::laden(m_db, karten);
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(),
                     [](const KontakteImport::Zeile& a, const KontakteImport::Zeile& b) { return a.name.localeAwareCompare(b.name) < 0; });
    const QSignalBlocker b(m_grid);
    m_grid->clearSelection();
    m_grid->setRowCount(int(m_zeilen.size()));
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const KontakteImport::Zeile& z = m_zeilen[r];
        const QStringList werte{z.status == 1 ? QStringLiteral("Neu") : QStringLiteral("Akt."), z.name, z.vorname, z.firma, z.kategorie,
                                z.strasse, z.plz, z.ort, z.tel1, z.tel2, z.mobil, z.email};
        for (int c = 0; c < werte.size(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(werte[c]));
    }
    m_grid->resizeColumnsToContents();
    m_status->setText(QStringLiteral("%1 Kontakte").arg(m_zeilen.size()));
    auswahlGeaendert();
}

void TFormOutlook_Contacts_sync::auswahlGeaendert()
{
    const int n = int(m_grid->selectionModel()->selectedRows().size());
    m_import->setText(n > 0 ? QStringLiteral("Importieren/Aktualisieren (%1)").arg(n) : QStringLiteral("Importieren/Aktualisieren"));
}

void TFormOutlook_Contacts_sync::cxButtonAlleClick()
{
    m_grid->selectAll();
}

void TFormOutlook_Contacts_sync::cxButtonKeineClick()
{
    m_grid->clearSelection();
}

void TFormOutlook_Contacts_sync::cxButtonNeueClick()
{
    const QSignalBlocker b(m_grid);
    m_grid->clearSelection();
    for (int r = 0; r < m_zeilen.size(); ++r)
        if (m_zeilen[r].status == 1)
            m_grid->selectionModel()->select(m_grid->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auswahlGeaendert();
}

void TFormOutlook_Contacts_sync::cxButtonImportClick()
{
    QList<KontakteImport::Zeile> gewaehlt;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        gewaehlt << m_zeilen[i.row()];
    if (gewaehlt.isEmpty()) {
        MsgDlg(KontakteImport::kMsgNichtsMarkiert, MsgKind::Information);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        KontakteImport::importieren(m_db, gewaehlt, Vars && Vars->TapiAktiv);
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        MsgDlg(e.message(), MsgKind::Error);
        return;
    }
    QApplication::restoreOverrideCursor();
    MsgDlg(KontakteImport::kMsgFertig, MsgKind::Information);
    // The marks follow what is now a contact.
    for (KontakteImport::Zeile& z : m_zeilen)
        if (KontakteImport::IstVorhanden(m_db, z.entryId))
            z.status = 0;
    for (int r = 0; r < m_zeilen.size(); ++r)
        if (QTableWidgetItem* it = m_grid->item(r, 0))
            it->setText(m_zeilen[r].status == 1 ? QStringLiteral("Neu") : QStringLiteral("Akt."));
}

}
