#include "crm/ui/RechtschreibMarken.h"

#include "core/Messages.h"
#include "crm/Rechtschreibung.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace domv {

RechtschreibMarken::RechtschreibMarken(QTextDocument* dokument, const Rechtschreibung& pruefer)
    : QSyntaxHighlighter(dokument), m_pruefer(pruefer)
{
}

QList<RechtschreibMarken::Fund> RechtschreibMarken::unbekannt(const QString& text, const Rechtschreibung& pruefer)
{
    // Words of letters, with inner apostrophes and hyphens ("Hauss", "E-Mail").
    static const QRegularExpression wort(QStringLiteral("\\p{L}+(?:['\\-]\\p{L}+)*"));
    QList<Fund> funde;
    for (auto it = wort.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!pruefer.korrekt(m.captured()))
            funde << Fund{int(m.capturedStart()), int(m.capturedLength())};
    }
    return funde;
}

void RechtschreibMarken::highlightBlock(const QString& text)
{
    QTextCharFormat f;
    f.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    f.setUnderlineColor(Qt::red);
    for (const Fund& fund : unbekannt(text, m_pruefer))
        setFormat(fund.anfang, fund.laenge, f);
}

void RechtschreibMarken::dialog(QTextEdit* editor, Rechtschreibung& pruefer, QWidget* parent)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("RechtschreibDialog"));
    d.setWindowTitle(QStringLiteral("Rechtschreibprüfung"));
    auto* l = new QVBoxLayout(&d);
    auto* wortLabel = new QLabel(&d);
    wortLabel->setObjectName(QStringLiteral("LabelWort"));
    l->addWidget(new QLabel(QStringLiteral("Nicht im Wörterbuch:"), &d));
    l->addWidget(wortLabel);
    l->addWidget(new QLabel(QStringLiteral("Vorschläge:"), &d));
    auto* vorschlaege = new QListWidget(&d);
    vorschlaege->setObjectName(QStringLiteral("ListeVorschlaege"));
    l->addWidget(vorschlaege);
    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [&](const char* name, const QString& text) {
        auto* k = new QPushButton(text, &d);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        knoepfe->addWidget(k);
        return k;
    };
    QPushButton* aendern = knopf("ButtonAendern", QStringLiteral("&Ändern"));
    QPushButton* ignorieren = knopf("ButtonIgnorieren", QStringLiteral("&Ignorieren"));
    QPushButton* hinzufuegen = knopf("ButtonHinzufuegen", QStringLiteral("&Hinzufügen"));
    QPushButton* schliessen = knopf("ButtonSchliessen", QStringLiteral("&Schließen"));
    l->addLayout(knoepfe);

    QTextDocument* doc = editor->document();
    int pos = 0; // the document position the search goes on from
    QTextCursor aktuell;
    QStringList ignoriert;
    const auto weiter = [&]() -> bool {
        for (QTextBlock b = doc->findBlock(pos); b.isValid(); b = b.next()) {
            for (const Fund& f : unbekannt(b.text(), pruefer)) {
                const int start = b.position() + f.anfang;
                if (start < pos)
                    continue;
                const QString w = b.text().mid(f.anfang, f.laenge);
                if (ignoriert.contains(w))
                    continue;
                aktuell = QTextCursor(doc);
                aktuell.setPosition(start);
                aktuell.setPosition(start + f.laenge, QTextCursor::KeepAnchor);
                editor->setTextCursor(aktuell);
                wortLabel->setText(w);
                vorschlaege->clear();
                vorschlaege->addItems(pruefer.vorschlaege(w));
                if (vorschlaege->count())
                    vorschlaege->setCurrentRow(0);
                return true;
            }
        }
        return false;
    };
    const auto naechstes = [&] {
        if (!weiter())
            d.accept();
    };
    QObject::connect(aendern, &QPushButton::clicked, &d, [&] {
        if (vorschlaege->currentItem())
            aktuell.insertText(vorschlaege->currentItem()->text());
        pos = aktuell.position();
        naechstes();
    });
    QObject::connect(ignorieren, &QPushButton::clicked, &d, [&] {
        ignoriert << aktuell.selectedText();
        pos = aktuell.selectionEnd();
        naechstes();
    });
    QObject::connect(hinzufuegen, &QPushButton::clicked, &d, [&] {
        if (!pruefer.hinzufuegen(aktuell.selectedText()))
            MsgDlg(QStringLiteral("Das Wort kann nicht in der Liste der eigenen Wörter gespeichert werden."), MsgKind::Information);
        pos = aktuell.selectionEnd();
        naechstes();
    });
    QObject::connect(schliessen, &QPushButton::clicked, &d, &QDialog::reject);
    if (!weiter() || d.exec() == QDialog::Accepted)
        MsgDlg(QStringLiteral("Die Rechtschreibprüfung ist abgeschlossen."), MsgKind::Information);
}

}
