#include "settlements/ui/THDGesBetragDlg.h"
#include "settlements/ui/THDGesBetragEdDlg.h"
#include "settlements/ui/TJournalHDDlg.h"

#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

THDGesBetragDlg::THDGesBetragDlg(Database& db, const Anteile::Schluesseltabelle& schluessel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_db(db)
    , m_berechnung(db, schluessel)
{
    setObjectName(QStringLiteral("HDGesBetragDlg"));
    setWindowTitle(QStringLiteral("Aufwendungen lt. §35 a EStG"));
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto knopf = [this, bar](const QString& text, const char* name, const QString& taste = {}) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        if (!taste.isEmpty())
            b->setShortcut(QKeySequence(taste));
        bar->addWidget(b);
        return b;
    };
    m_weiter = knopf(QStringLiteral("&Weiter (Einzelbescheinigungen)"), "OKBtn", QStringLiteral("Ctrl+W"));
    m_abbruch = knopf(QStringLiteral("&Abbruch"), "CancelBtn", QStringLiteral("Ctrl+A"));
    m_bearbeiten = knopf(QStringLiteral("&Position bearbeiten"), "BtnBuchEdit", QStringLiteral("Ctrl+P"));
    m_drucken = knopf(QStringLiteral("&Übersicht drucken"), "btnDrucken");
    m_journal = knopf(QStringLiteral("&Buchungsjournal drucken"), "btnBuchDrucken", QStringLiteral("Ctrl+B"));
    m_hilfe = knopf(QStringLiteral(" &Hilfe"), "HelpBtn", QStringLiteral("F1"));
    bar->addStretch();
    v->addLayout(bar);
    auto* titel = new QLabel(QStringLiteral("Aufwendungen lt. §35 a EStG"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titel->setFont(f);
    v->addWidget(titel);
    m_datum = new QLabel(this);
    m_datum->setObjectName(QStringLiteral("LabelDatum"));
    v->addWidget(m_datum);

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControl1"));
    const char* grids[2] = {"cxGridBew", "cxGridEig"};
    const QString legende = QStringLiteral("GB = Geringfügige Beschäftigung (Minijob)    SB = Sozialvers.pflichtige Beschäftigung\n"
                                           "HL = Handwerkerleistung    HD = Haushaltsnahe Dienstleistung");
    for (int s = 0; s < 2; ++s) {
        m_seite[size_t(s)] = new QWidget(m_seiten);
        auto* l = new QVBoxLayout(m_seite[size_t(s)]);
        QTableWidget* g = new QTableWidget(0, 4, m_seite[size_t(s)]);
        g->setObjectName(QLatin1String(grids[s]));
        g->setHorizontalHeaderLabels({QStringLiteral("Art"), QStringLiteral("Tätigkeit oder Dienstleistung"), QStringLiteral("Verteilung"),
                                      QStringLiteral("Anteil §35a")});
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->hide();
        g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        g->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        m_grid[size_t(s)] = g;
        l->addWidget(g, 1);
        l->addWidget(new QLabel(legende, m_seite[size_t(s)]));
    }
    m_seiten->addTab(m_seite[0], QStringLiteral("Bewohner"));
    m_seiten->addTab(m_seite[1], QStringLiteral("Eigentümer"));
    auto* texte = new QWidget(m_seiten);
    auto* tl = new QVBoxLayout(texte);
    tl->addWidget(new QLabel(QStringLiteral("Einleitender Text:"), texte));
    m_einl = new QPlainTextEdit(texte);
    m_einl->setObjectName(QStringLiteral("MemoEinl"));
    tl->addWidget(m_einl, 1);
    tl->addWidget(new QLabel(QStringLiteral("Abschliessender Text:"), texte));
    m_abschl = new QPlainTextEdit(texte);
    m_abschl->setObjectName(QStringLiteral("MemoAbschl"));
    tl->addWidget(m_abschl, 1);
    m_seiten->addTab(texte, QStringLiteral("Einleitender und abschliessender Text"));
    v->addWidget(m_seiten, 1);

    m_status = new QWidget(this);
    m_status->setObjectName(QStringLiteral("PanelStatus"));
    auto* sl = new QHBoxLayout(m_status);
    m_statusText = new QLabel(m_status);
    m_statusText->setObjectName(QStringLiteral("LabelStatus"));
    m_fortschritt = new QProgressBar(m_status);
    m_fortschritt->setObjectName(QStringLiteral("ProgressBar1"));
    sl->addWidget(m_statusText, 1);
    sl->addWidget(m_fortschritt, 1);
    m_status->hide();
    v->addWidget(m_status);
    resize(760, 520);

    connect(m_weiter, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_drucken, &QPushButton::clicked, this, [this] { btnDruckenClick(); });
    connect(m_bearbeiten, &QPushButton::clicked, this, [this] { BtnBuchEditClick(); });
    connect(m_journal, &QPushButton::clicked, this, [this] { PrintJournal(m_seiten->currentIndex() == 0); });
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(442); });
    connect(m_einl, &QPlainTextEdit::textChanged, this, [this] { m_texteGeaendert = true; });
    connect(m_abschl, &QPlainTextEdit::textChanged, this, [this] { m_texteGeaendert = true; });
    connect(m_seiten, &QTabWidget::currentChanged, this, [this, texte](int) {
        const bool listen = m_seiten->currentWidget() != texte;
        m_bearbeiten->setVisible(listen);
        m_journal->setVisible(listen);
        m_drucken->setVisible(listen);
    });
    TVars::ApplyVistaLook(this);
}

QString THDGesBetragDlg::artKurz(int art)
{
    switch (art) {
    case 1: return QStringLiteral("GB");
    case 2: return QStringLiteral("SB");
    case 3: return QStringLiteral("HD");
    case 4: return QStringLiteral("HL");
    default: return {};
    }
}

void THDGesBetragDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_vorbereitet)
        vorbereiten();
}

void THDGesBetragDlg::vorbereiten()
{
    m_vorbereitet = true;
    const QLocale de(QLocale::German);
    m_datum->setText(QStringLiteral("Abrechnung ") + parameter.abrVon.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ")
                     + parameter.abrBis.toString(QStringLiteral("dd.MM.yyyy")));
    const int hausArt = TVars::GetObjektArt(parameter.onr, m_db);
    const bool eig = parameter.basisArt != 1;
    const bool bew = parameter.basisArt == 1 || hausArt == 2;
    m_seiten->setTabVisible(1, eig);
    m_seiten->setTabEnabled(1, eig);
    m_seiten->setTabVisible(0, bew);
    m_seiten->setTabEnabled(0, bew);
    m_seiten->setCurrentIndex(bew ? 0 : 1);
    m_einl->blockSignals(true);
    m_abschl->blockSignals(true);
    m_einl->setPlainText(m_db.scalar(QStringLiteral("select first 1 HD_EINLTEXT from STATUS")).toString());
    m_abschl->setPlainText(m_db.scalar(QStringLiteral("select first 1 HD_ABSCHLTEXT from STATUS")).toString());
    m_einl->blockSignals(false);
    m_abschl->blockSignals(false);
    m_texteGeaendert = false;
    LoadGrids();
}

QString THDGesBetragDlg::verteilung(int key1, int key2, bool bewohner)
{
    const QString sql = bewohner ? QStringLiteral("select bez from buschlu where onr=:onr and nr=:nr")
                                 : QStringLiteral("select bez from euschlu where onr=:onr and nr=:nr");
    auto name = [&](int nr) {
        return m_db.scalar(sql, {{QStringLiteral("onr"), parameter.onr}, {QStringLiteral("nr"), nr}}).toString().trimmed();
    };
    QString t = name(key1);
    if (key2 > 0) {
        const QString zwei = name(key2);
        if (!zwei.isEmpty())
            t += QStringLiteral(" / ") + zwei;
    }
    return t.isEmpty() ? QStringLiteral("Heizkostenabr.") : t;
}

void THDGesBetragDlg::LoadGrids()
{
    for (int s = 0; s < 2; ++s) {
        QTableWidget* g = m_grid[size_t(s)];
        g->setRowCount(0);
        m_zeilen[size_t(s)].clear();
        if (!m_seiten->isTabVisible(s))
            continue;
        m_zeilen[size_t(s)] = HDBerechnung::uebersicht(m_db, parameter.onr, parameter.abrVon, parameter.abrBis, s == 0);
        g->setRowCount(int(m_zeilen[size_t(s)].size()));
        for (int r = 0; r < g->rowCount(); ++r) {
            const HDBerechnung::Zeile& z = m_zeilen[size_t(s)][r];
            g->setItem(r, 0, new QTableWidgetItem(artKurz(z.art)));
            g->setItem(r, 1, new QTableWidgetItem(z.text));
            g->setItem(r, 2, new QTableWidgetItem(verteilung(z.key1, z.key2, s == 0)));
            auto* b = new QTableWidgetItem(formatFloat(QStringLiteral("##,##0.00"), z.betrag));
            b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, 3, b);
        }
        if (g->rowCount())
            g->selectRow(0);
    }
}

void THDGesBetragDlg::OKBtnClick()
{
    m_status->show();
    m_fortschritt->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Ende {
        QWidget* status;
        ~Ende()
        {
            QApplication::restoreOverrideCursor();
            status->hide();
        }
    } ende{m_status};
    const bool ok = m_berechnung.berechnen(parameter, [this](int pos, int anzahl, const QString& text) {
        m_fortschritt->setMaximum(anzahl);
        m_fortschritt->setValue(pos);
        m_statusText->setText(text);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (!ok) {
        MsgDlg(HDBerechnung::kMsgKeineAufwendungen, MsgKind::Information);
        return;
    }
    accept();
}

// "&Position bearbeiten": the postings of the current overview line; after an
// edit the overview is reloaded on the line's smallest posting number.
void THDGesBetragDlg::BtnBuchEditClick()
{
    const int s = m_seiten->currentIndex();
    if (s < 0 || s > 1)
        return;
    const int r = m_grid[size_t(s)]->currentRow();
    if (r < 0 || r >= m_zeilen[size_t(s)].size()) {
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    const HDBerechnung::Zeile zeile = m_zeilen[size_t(s)][r];
    using B = THDGesBetragEdDlg::Seitenbedingung;
    THDGesBetragEdDlg ed(m_db, this);
    ed.onr = parameter.onr;
    ed.abrVon = parameter.abrVon;
    ed.abrBis = parameter.abrBis;
    ed.bewohnerSeite = s == 0;
    if (s == 1) {
        ed.setWindowTitle(windowTitle());
        const int hausArt = TVars::GetObjektArt(parameter.onr, m_db);
        if (hausArt == 1)
            ed.bedingung = zeile.kverteilung == QLatin1String("J") ? B::SeiteVerteilt : B::SeiteNichtVerteilt;
        else if (hausArt == 2 && parameter.basisArt == 3)
            ed.bedingung = B::BeideSeiten;
    } else {
        ed.setWindowTitle(QStringLiteral("Bescheinigungen lt. §35a bearbeiten - Objekt ") + (Vars ? Vars->AktHausText : QString()));
    }
    if (!ed.Execute(zeile))
        return;
    LoadGrids();
    QTableWidget* g = m_grid[size_t(s)];
    for (int i = 0; i < m_zeilen[size_t(s)].size(); ++i)
        if (m_zeilen[size_t(s)][i].bnr == zeile.bnr)
            g->selectRow(i);
}

void THDGesBetragDlg::btnDruckenClick()
{
    const bool eig = m_seiten->currentIndex() == 1;
    const QString haus = Vars ? Vars->AktHausText : QString();
    report::Berichtstexte.BerichtTitel =
        (eig ? QStringLiteral("Aufwendungen lt. §35a EStG für Eigentümer in ") : QStringLiteral("Aufwendungen lt. §35a EStG für Bewohner in ")) + haus;
    auto zeilen = std::make_shared<report::ReportRows>(QStringList{QStringLiteral("ART"), QStringLiteral("ARTKURZ"), QStringLiteral("TEXT"),
                                                                   QStringLiteral("VERTEILUNG"), QStringLiteral("BETRAG")});
    for (const HDBerechnung::Zeile& z : m_zeilen[eig ? 1 : 0])
        zeilen->append({z.art, artKurz(z.art), z.text, verteilung(z.key1, z.key2, !eig), z.betrag});
    const QString typ = eig ? QStringLiteral("THDGesBetragDlgEig") : QStringLiteral("THDGesBetragDlgBew");
    const auto binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("HDBUCH"), zeilen.get()); };
    if (berichtDrucken)
        berichtDrucken(typ, binder);
    else
        berichtWaehlen(typ, binder, this);
}

void THDGesBetragDlg::PrintJournal(bool bewohner)
{
    if (!m_journalOptionen)
        m_journalOptionen = new TJournalHDDlg(m_db, this);
    TJournalHDDlg& optionen = *m_journalOptionen;
    optionen.onr = parameter.onr;
    if (optionen.zeitIndex() == 4)
        optionen.setDaten(parameter.abrVon, parameter.abrBis);
    const int antwort = journalOptionenZeigen ? journalOptionenZeigen(optionen) : optionen.exec();
    if (antwort != QDialog::Accepted)
        return;

    Query q(m_db, QStringLiteral(
        "select NR, hdbuch.bnr, hdbuch.Betrag as HDBETRAG, Von, Bis, LIEFKNR, Art, wdatum as datum, ksoll, khaben, belegnr, "
        "buchung.betrag, buchung.text, kbew, kbez, kuschlnr1, onrsoll, hdbuch.text as HDTEXT from hdbuch, buchung, konten "
        "where hdbuch.bnr=buchung.bnr and konten.onr=buchung.onrsoll and konten.knr=buchung.ksoll "
        "and (ONRSOLL=:ONR or ONRHABEN=:ONR2) and (wdatum>=:DT1 and wdatum<=:DT2) and KBEW=:KBEW "
        "order by art, hdbuch.text, kuschlnr1, wdatum, hdbuch.bnr"));
    q.bind(QStringLiteral("ONR"), parameter.onr);
    q.bind(QStringLiteral("ONR2"), parameter.onr);
    q.bind(QStringLiteral("DT1"), optionen.von());
    q.bind(QStringLiteral("DT2"), optionen.bis());
    q.bind(QStringLiteral("KBEW"), bewohner ? QStringLiteral("J") : QStringLiteral("N"));
    q.exec();
    QStringList felder;
    for (int c = 0; c < q.columnCount(); ++c)
        felder << q.columnName(c).toUpper();
    // The key by its name in the debit house's keys of the side, the kind by its short form.
    felder << QStringLiteral("UMLAGE") << QStringLiteral("ARTKURZ");
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    const QString schluessel = bewohner ? QStringLiteral("select bez from buschlu where ONR=:ONR and NR=:NR")
                                        : QStringLiteral("select bez from euschlu where ONR=:ONR and NR=:NR");
    QList<QVariantList> gelesen;
    while (q.next())
        gelesen << q.row();
    q.close();
    const int iKey = felder.indexOf(QStringLiteral("KUSCHLNR1")), iOnr = felder.indexOf(QStringLiteral("ONRSOLL")),
              iArt = felder.indexOf(QStringLiteral("ART"));
    for (QVariantList row : gelesen) {
        const QString umlage =
            m_db.scalar(schluessel, {{QStringLiteral("ONR"), row.value(iOnr)}, {QStringLiteral("NR"), row.value(iKey)}}).toString().trimmed();
        row << umlage << artKurz(row.value(iArt).toInt());
        zeilen->append(row);
    }
    if (zeilen->rowCount() == 0) {
        MsgDlg(QStringLiteral("Keine Buchungen mit Anteilen nach §35a vorhanden. Journal kann nicht gedruckt werden."), MsgKind::Information);
        return;
    }
    const QString haus = Vars ? Vars->AktHausText : QString();
    report::Berichtstexte.BerichtHaus = QStringLiteral("Haus: ") + haus + (bewohner ? QStringLiteral(" (Bewohner)") : QStringLiteral(" (Eigentümer)"));
    report::Berichtstexte.BerichtZeitraum = optionen.zeitIndex() == 8
        ? QStringLiteral("Zeitraum: Gesamter Zeitraum")
        : QStringLiteral("Zeitraum: ") + optionen.zeitText() + QStringLiteral(" von ") + optionen.von().toString(QStringLiteral("dd.MM.yyyy"))
            + QStringLiteral(" bis ") + optionen.bis().toString(QStringLiteral("dd.MM.yyyy"));
    const QString typ = QStringLiteral("JournalHDDlg");
    const auto binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("HDJournalIBQuery"), zeilen.get()); };
    if (berichtDrucken)
        berichtDrucken(typ, binder);
    else
        berichtWaehlen(typ, binder, this);
}

void THDGesBetragDlg::done(int r)
{
    textePruefen();
    QDialog::done(r);
}

// Changed texts are kept however the dialog closes.
void THDGesBetragDlg::textePruefen()
{
    if (!m_texteGeaendert)
        return;
    m_texteGeaendert = false;
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update STATUS set HD_EINLTEXT=:E, HD_ABSCHLTEXT=:A"),
                 {{QStringLiteral("E"), m_einl->toPlainText()}, {QStringLiteral("A"), m_abschl->toPlainText()}});
    uow.commit();
}

}
