#pragma once

#include "KivXmlDocument.h"
#include "Question.h"

class TTeam;

using TSituation_Questions = TKivXmlCollection<TQuestion>;

// A tagged stretch of a match video. Its text is the situation type (the clip type); the
// clip runs from the time of day of StartingTime to that of EndingTime.
class TSituation final : public TKivXmlParent<TQuestion> {
public:
    static constexpr const char* kElementName = "Situation";
    static constexpr const char* kQuestionsRelation = "Questions";
    const char* ElementName() const override { return kElementName; }

    void AssignNode(pugi::xml_node node) override;

    // A loaded situation makes its questions and their answers when they are first asked for.
    TSituation_Questions& Questions() { return m_members; }
    const TSituation_Questions& Questions() const { return m_members; }
    // Reads the questions in order without making them: question(text) for each, followed by
    // answer(text) for each of its answers. The texts are valid during the call only.
    template <class FQuestion, class FAnswer>
    void ReadQuestions(FQuestion&& question, FAnswer&& answer) const;

    // The team that "TeamId" names; none if absent or unknown. Throws if the identifier
    // names an element that is not a team.
    TTeam* Team() const;
    void SetTeam(const TTeam* team);
    double StartingTime() const { return GetDateTimeAttribute("StartingTime"); }
    void SetStartingTime(double value) { SetDateTimeAttribute("StartingTime", value); }
    double EndingTime() const { return GetDateTimeAttribute("EndingTime"); }
    void SetEndingTime(double value) { SetDateTimeAttribute("EndingTime", value); }

    // The CDATA of the "Note" child (consecutive sections read as one), else the text of
    // that child, else the older "Note" attribute.
    std::string Note() const;
    void SetNote(std::string_view text);

private:
    friend class TKivXmlElement;
    // The question and answer elements below node that loading makes objects of, in order:
    // question(child) for each question, then answer(child) for each of its answers.
    template <class FQuestion, class FAnswer>
    static void VisitQuestionNodes(pugi::xml_node node, FQuestion&& question, FAnswer&& answer);

    explicit TSituation(TKivXmlElement* owner) : TKivXmlParent(owner, kQuestionsRelation) {}
};

template <class FQuestion, class FAnswer>
void TSituation::VisitQuestionNodes(pugi::xml_node node, FQuestion&& question, FAnswer&& answer) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        VisitLoadedChild(child, [&](const TLoadedChild& asked) {
            if (!TSituation_Questions::IsMember(asked, kQuestionsRelation)) {
                return;
            }
            question(asked);
            for (pugi::xml_node part = asked.node.first_child(); part; part = part.next_sibling()) {
                VisitLoadedChild(part, [&](const TLoadedChild& given) {
                    if (TQuestion_Answers::IsMember(given, TQuestion::kAnswersRelation)) {
                        answer(given);
                    }
                });
            }
        });
    }
}

template <class FQuestion, class FAnswer>
void TSituation::ReadQuestions(FQuestion&& question, FAnswer&& answer) const {
    if (!m_members.Deferred()) {
        for (const TQuestion* asked : m_members) {
            question(asked->Text());
            for (const TAnswer* given : asked->Answers()) {
                answer(given->Text());
            }
        }
        return;
    }
    std::string scratch;
    VisitQuestionNodes(
        Node(), [&](const TLoadedChild& asked) { question(TextOf(asked.node, scratch)); },
        [&](const TLoadedChild& given) { answer(TextOf(given.node, scratch)); });
}
