# The asset compiler's command line: alone it lists every command with its
# arguments and exits non-zero.
add_test(NAME AssetCompiler.WithoutArgumentsPrintsUsage COMMAND assetc)
set_tests_properties(AssetCompiler.WithoutArgumentsPrintsUsage PROPERTIES
  PASS_REGULAR_EXPRESSION "usage: assetc <command> <arguments>.*assetc image +<picture.svg> <out.png or out.jpg>.*assetc skeleton")
add_test(NAME AssetCompiler.WithoutArgumentsFails COMMAND assetc)
set_tests_properties(AssetCompiler.WithoutArgumentsFails PROPERTIES WILL_FAIL TRUE)
add_test(NAME AssetCompiler.TooFewArgumentsNameThem COMMAND assetc image only-one.svg)
set_tests_properties(AssetCompiler.TooFewArgumentsNameThem PROPERTIES
  PASS_REGULAR_EXPRESSION "assetc image: needs 2 arguments: <picture.svg> <out.png or out.jpg>")
