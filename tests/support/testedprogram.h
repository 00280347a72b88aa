#pragma once
// A program as a window test runs it: the end of the run is noted in
// `ended` instead of quitting the event loop.

template <class Program>
class TestedProgram final : public Program {
public:
    explicit TestedProgram(bool& ended) : ended_(ended) {}
    void endProgram() override { ended_ = true; }

private:
    bool& ended_;
};
