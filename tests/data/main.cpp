/*
 * Runs the database, dataset and SQLite statement suites in turn under one QCoreApplication and
 * returns their summed failure counts as the exit status.
 */
#include <QCoreApplication>
#include <QTest>

int runDatabaseTests(int argc, char **argv);
int runDatasetTests(int argc, char **argv);
int runSqliteStatementTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = runDatabaseTests(argc, argv);
    failures += runDatasetTests(argc, argv);
    failures += runSqliteStatementTests(argc, argv);
    return failures;
}
