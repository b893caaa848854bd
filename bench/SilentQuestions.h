#pragma once
// Answers every question with No and cancels every dialog: what the benchmarks of the whole
// window need, which ask nothing that matters.

#include "Agents.h"

class TSilentQuestions final : public IUserQuestions {
public:
    TQuestionAnswer Ask(TQuestionKind, const QString&, TQuestionButtons) override {
        return TQuestionAnswer::No;
    }
    QString OpenFileDialog(const QString&, const QString&, const QString&,
                           const QString&) override {
        return {};
    }
    QString SaveFileDialog(const QString&, const QString&, const QString&,
                           const QString&) override {
        return {};
    }
    QString FolderDialog(const QString&, const QString&) override { return {}; }
};
