#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

namespace domv {

class Dataset;

// The support dump of open datasets: one block per open dataset with its owner,
// name, state, statement and parameters. Parameter values that are text or
// dates may hold personal data and are written as "(ausgelassen)"; numbers
// (keys, codes) are written as they are.
namespace DiagnosticDump {

struct Besitzer {
    QString name;              // window, frame or data module
    QList<Dataset*> datasets;
};

QStringList zeilen(const QString& aktivesFenster, const QList<Besitzer>& besitzer);
// "OpenCompo_" + "yyyy-MM-dd_hhmmss" + ".txt"
QString dateiName(const QDateTime& zeit);
// Writes the lines when there are any; the file name, empty when nothing was written.
QString schreiben(const QString& ordner, const QStringList& zeilen, const QDateTime& zeit);

}
}
