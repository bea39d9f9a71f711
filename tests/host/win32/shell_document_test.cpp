// What the open buttons may hand the shell: documents, never a file the shell would run.
#include "host/win32/shell_document.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/wide_text.h"

namespace pellomar {
namespace {

TEST(ShellDocumentTest, OnlyDocumentsAreHandedToTheShell) {
    struct Row {
        std::wstring path;
        bool document;
    };
    const std::vector<Row> rows{
        {L"C:\\T\\PellomarOutput.pdf", true},
        {L"C:\\T\\pellomar.txt", true},
        {L"C:\\T\\FDF_DEMO.FDF", true},
        {L"\\\\?\\C:\\T\\out put.pdf", true},
        {L"C:\\T.exe\\report.pdf", true},
        {L"C:\\T\\evil.exe", false},
        {L"C:\\T\\EVIL.BAT", false},
        {L"C:\\T\\evil.Cmd", false},
        {L"C:\\T\\evil.com", false},
        {L"C:\\T\\evil.lnk", false},
        {L"C:\\T\\evil.url", false},
        {L"C:\\T\\evil.pif", false},
        {L"C:\\T\\evil.scr", false},
        {L"C:\\T\\evil.hta", false},
        {L"C:\\T\\evil.msi", false},
        {L"C:\\T\\evil.cpl", false},
        {L"C:\\T\\evil.vbs", false},
        {L"C:\\T\\evil.js", false},
        {L"C:\\T\\evil.ps1", false},
        {L"C:\\T\\evil.reg", false},
        {L"C:\\T\\report.pdf.exe", false},
        // Nothing says what the shell would do with these.
        {L"C:\\T\\report", false},
        {L"C:\\T\\report.", false},
        // A stream of a file has an extension of its own.
        {L"C:\\T\\report.pdf:evil.exe", false},
        {L"C:\\T\\report.pdf:stream", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(isShellDocument(row.path), row.document) << toUtf8(row.path);
    }
}

// An extension the machine adds to PATHEXT is one cmd.exe and the shell run by.
TEST(ShellDocumentTest, TheMachinesOwnExecutableExtensionsAreNoDocuments) {
    std::wstring saved(32768, L'\0');
    saved.resize(GetEnvironmentVariableW(L"PATHEXT", saved.data(), 32768));
    ASSERT_TRUE(SetEnvironmentVariableW(L"PATHEXT", L".COM;.EXE;.BAT;.CMD;.PMX"));
    EXPECT_FALSE(isShellDocument(L"C:\\T\\report.pmx"));
    EXPECT_FALSE(isShellDocument(L"C:\\T\\report.PmX"));
    EXPECT_TRUE(isShellDocument(L"C:\\T\\report.pmy"));
    SetEnvironmentVariableW(L"PATHEXT", saved.empty() ? nullptr : saved.c_str());
}

}  // namespace
}  // namespace pellomar
