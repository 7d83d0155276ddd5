#pragma once

// The control-register operations of a kernel class, from the functions of ControlRegister.inc
// that the class's variant has included into its namespace ns.
#define KRN_CONTROL_REGISTER_MEMBERS(Class, ns) \
    long Class::getDAZFTZMask() const { return ns::kDenormalsAreZero | ns::kFlushToZero; } \
    long Class::getCSR() const { return ns::readCSR(); } \
    void Class::setCSR(long csr) const { ns::writeCSR(csr); } \
    void Class::setDAZFTZ(bool on) const { ns::setDenormalModes(on); }
