// soapcpp2's input for the SOAP environment module, never compiled as C++.
//
// With a C++ namespace (-q) the generated serializers of a protocol live in
// that namespace, while the runtime calls the SOAP header and fault
// serializers at global scope. Run over this empty header with -penv,
// soapcpp2 makes those once for every protocol of the program.
